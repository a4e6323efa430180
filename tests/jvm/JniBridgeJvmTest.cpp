// The game library against a real JVM. The activity class's static initialiser loads
// libcupcake.so from java.library.path, so the JVM itself opens the file, runs its JNI_OnLoad
// (which stores the VM, installs the JNI backend and runs the library entry) and resolves every
// native method by its symbol name. The library shows nothing but its exports: what it does is
// seen in the Java layer's record of static calls and in its log lines on stderr.
// The wrappers' argument passing and their no-ops are also checked on this program's own linked
// copy of the game, with a JNI backend on the same VM; that copy has no natives and exports none,
// so the JVM can only find them in the library.
// A process holds one JVM: each test case needs its own process (CTest runs them so).
#include "engine/jni/JavaLayer.h"
#include "engine/jni/JniBackend.h"
#include "engine/system/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sends fd 2 into a temporary file for the life of the object, then writes what it caught to
// the real stderr (so a failing case still shows the JVM's and the library's output).
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        if (file_) dup2(fileno(file_), 2);
    }
    ~StderrCapture() {
        const std::string caught = text();
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        if (file_) std::fclose(file_);
        std::fputs(caught.c_str(), stderr);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string text() const {
        std::fflush(stderr);
        std::string out;
        if (!file_) return out;
        char buf[4096];
        for (off_t at = 0;;) {
            const ssize_t n = pread(fileno(file_), buf, sizeof buf, at);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
            at += n;
        }
        return out;
    }
    // Lines that start with `prefix`.
    int countLines(const std::string& prefix) const {
        std::istringstream in(text());
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(prefix)) ++count;
        return count;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

// The library entry's line in the Android log (tag "main").
constexpr const char* kEntryLine = "[main] ";
constexpr const char* kNoAdLine = "[engine] messageBox (no system backend): \"No Ad to show\" - \"\"";
constexpr const char* kBoot = "com/tovrel/vellora/testing/Boot";

std::string loadAppCall() {
    return std::string("loadApp(") + BuildConfig::kAdmobAppId + "|" + BuildConfig::kAdmobUnit1 + "|" +
           BuildConfig::kAdmobUnit2 + "|" + BuildConfig::kAdmobUnit3 + "|" + BuildConfig::kChartboostAppId +
           "|" + BuildConfig::kChartboostSignature + ")";
}

class JvmTest : public ::testing::Test {
protected:
    // Starts the process's JVM on `classPath`; null when this process already runs another.
    static JNIEnv* startJvm(const std::string& classPath) {
        static JavaVM* vm = nullptr;
        static JNIEnv* env = nullptr;
        static std::string running;
        if (vm) return running == classPath ? env : nullptr;
        std::string cp = "-Djava.class.path=" + classPath;
        std::string libraryPath = std::string("-Djava.library.path=") + CUPCAKE_LIBRARY_DIR;
        JavaVMOption options[3];
        options[0].optionString = cp.data();
        options[1].optionString = libraryPath.data();
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        running = classPath;
        return env;
    }

    void start(const std::string& classPath) {
        stderrCapture = std::make_unique<StderrCapture>();
        env = startJvm(classPath);
        ASSERT_NE(env, nullptr) << "one JVM a process: run each case on its own (ctest)";
        callStatic(kBoot, "start", "()V");
        // This program's copy of the game calls Java through the same VM.
        JavaVM* vm = nullptr;
        ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
        eng::JavaLayer::setBackend(std::make_shared<eng::JniBackend>(vm));
        eng::setLogSink([this](const eng::LogLine& line) { logs.push_back(line.text); }, true);
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::JavaLayer::setBackend(nullptr);
        stderrCapture.reset();
    }

    // Calls a static Java method of the test and fails on a Java exception.
    jobject callStatic(const char* cls, const char* name, const char* sig, std::vector<jvalue> args = {}) {
        jclass c = env->FindClass(cls);
        EXPECT_NE(c, nullptr) << cls;
        if (!c) return describeAndClear(), nullptr;
        jmethodID m = env->GetStaticMethodID(c, name, sig);
        EXPECT_NE(m, nullptr) << name;
        if (!m) return describeAndClear(), nullptr;
        jobject result = nullptr;
        const std::string s = sig;
        if (s.ends_with(")V")) env->CallStaticVoidMethodA(c, m, args.data());
        else result = env->CallStaticObjectMethodA(c, m, args.data());
        EXPECT_FALSE(env->ExceptionCheck()) << cls << "." << name;
        describeAndClear();
        env->DeleteLocalRef(c);
        return result;
    }
    void describeAndClear() {
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
    }
    jstring text(const char* s) { return env->NewStringUTF(s); }

    // The static calls that reached the Java layer since the last look, one a line.
    std::string javaCalls() {
        auto bytes = static_cast<jbyteArray>(
            callStatic("com/tovrel/vellora/testing/RecordingPlatform", "drain", "()[B"));
        if (!bytes) return "<none>";
        const jsize n = env->GetArrayLength(bytes);
        std::string out(static_cast<size_t>(n), '\0');
        env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(out.data()));
        env->DeleteLocalRef(bytes);
        return out;
    }
    void installRecorder(bool connected) {
        jvalue v;
        v.z = connected ? JNI_TRUE : JNI_FALSE;
        callStatic("com/tovrel/vellora/testing/RecordingPlatform", "install", "(Z)V", {v});
    }
    void callExport(const char* name) {
        jvalue v;
        v.l = text(name);
        callStatic("com/tovrel/vellora/testing/ExportCaller", "call", "(Ljava/lang/String;)V", {v});
        env->DeleteLocalRef(v.l);
    }

    std::unique_ptr<StderrCapture> stderrCapture;
    JNIEnv* env = nullptr;
    std::vector<std::string> logs;
};

class JniBridgeJvmTest : public JvmTest {
protected:
    void SetUp() override { start(CUPCAKE_JVM_CLASSES); }
};

TEST_F(JniBridgeJvmTest, theJvmLoadsTheLibraryFileAndItsEntryRunsOnce) {
    // Opened by the JVM, not by this program (which does not link it).
    void* library = dlopen(CUPCAKE_LIBRARY_FILE, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    auto onLoad = reinterpret_cast<jint (*)(JavaVM*, void*)>(dlsym(library, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr);
    // The program carries no natives and no built-in library of that name for the JVM to find.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "JNI_OnLoad_cupcake"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative"), nullptr);
    EXPECT_EQ(stderrCapture->countLines(kEntryLine), 1);

    // A second load by the Java layer, and the load hook run again by hand: no second entry.
    callStatic(kBoot, "loadAgain", "()V");
    EXPECT_EQ(stderrCapture->countLines(kEntryLine), 1);
    JavaVM* vm = nullptr;
    ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
    EXPECT_EQ(onLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(stderrCapture->countLines(kEntryLine), 1);
    dlclose(library);
}

TEST_F(JniBridgeJvmTest, theJvmResolvesEveryExportByItsSymbolName) {
    installRecorder(true);
    // What each export leaves outside the library: a call of the Java layer or a log line. The
    // flags and the reward setting stay inside (their effects are tested on the linked game).
    struct Case {
        const char* exportName;
        std::string javaCalls;
        int noAdLines;
    };
    const Case cases[] = {
        {"AvailAd", "", 0},
        {"NotAvailAd", "", 0},
        {"HideBannerAd", "", 0},
        {"ShowBannerAd", "", 0},
        {"myCppFunction", "", 0},
        {"myInternetMessage", "", 1},
        {"initGameViaNative", loadAppCall(), 0},
        {"endGame", "", 0},
    };
    for (const Case& c : cases) {
        const int noAdBefore = stderrCapture->countLines(kNoAdLine);
        callExport(c.exportName);
        EXPECT_EQ(javaCalls(), c.javaCalls) << c.exportName;
        EXPECT_EQ(stderrCapture->countLines(kNoAdLine) - noAdBefore, c.noAdLines) << c.exportName;
    }
    // Feedback's own load of the library did not start the game again.
    EXPECT_EQ(stderrCapture->countLines(kEntryLine), 1);
}

TEST_F(JniBridgeJvmTest, exportsCalledOnAJavaThreadReachTheJavaLayer) {
    installRecorder(true);
    callStatic("com/tovrel/vellora/testing/ExportCaller", "callFromAnotherThread", "()V");
    EXPECT_EQ(javaCalls(), loadAppCall());
}

TEST_F(JniBridgeJvmTest, eachWrapperCallsItsJavaMethodWithItsArguments) {
    installRecorder(true);
    const std::string link = "https://example.com/app?id=1&name=caf\xC3\xA9 \xF0\x9F\x8D\xB0";
    AdmobHelper::hideAd();
    AdmobHelper::showAd();
    AdmobHelper::isAvailAd();
    AdmobHelper::loadAdmob();
    AdmobHelper::loadChartBoost();
    AdmobHelper::setValueForCheckScreen("closeApp");
    AdmobHelper::showMoreApps(link);
    AdmobHelper::loadApp("a", "b", "c", "d", "e", "f");
    AdmobHelper::SaveImageAndroidJNI();
    AdmobHelper::ShareImageJNI();
    AdmobHelper::loadAdcolony_Reward();
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    EXPECT_EQ(javaCalls(),
              "hideAd()\nshowAd()\nisAvailAd()\nloadAdmob()\nloadChartboost()\n"
              "setValueForCheckScreen(closeApp)\nshowMoreApps(" + link + ")\nloadApp(a|b|c|d|e|f)\n"
              "SaveImageAndroidJNI()\nShareImageJNI()\nloadAdcolony_Reward()\nisConnected()");

    installRecorder(false);
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniBridgeJvmTest, aMissingClassOrMethodIsASilentNoOp) {
    EXPECT_FALSE(eng::JavaLayer::callStaticVoidMethod("com/tovrel/vellora/Missing", "hideAd", "()V"));
    EXPECT_FALSE(eng::JavaLayer::callStaticVoidMethod(activityClassName, "hideAd", "(Ljava/lang/String;)V",
                                                      {"x"}));
    EXPECT_FALSE(eng::JavaLayer::callStaticBooleanMethod(activityClassName, "noSuchCheck", "()Z"));
    // A signature the bridge cannot fill is refused before Java is asked.
    EXPECT_FALSE(eng::JavaLayer::callStaticVoidMethod(activityClassName, "showMoreApps",
                                                      "(Ljava/lang/String;)V"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logs.empty());
}

// An older Java layer (its CupcakeActivity lacks showMoreApps and isConnected).
class OlderJavaLayerJvmTest : public JvmTest {
protected:
    void SetUp() override { start(CUPCAKE_JVM_OLD_CLASSES); }
};

TEST_F(OlderJavaLayerJvmTest, missingMethodsAreNoOpsAndTheDeviceReadsOffline) {
    EXPECT_EQ(stderrCapture->countLines(kEntryLine), 1);
    AdmobHelper::showMoreApps("https://example.com/");
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    AdmobHelper::hideAd();  // still there
    auto calls = static_cast<jstring>(callStatic(activityClassName, "calls", "()Ljava/lang/String;"));
    ASSERT_NE(calls, nullptr);
    const char* chars = env->GetStringUTFChars(calls, nullptr);
    EXPECT_STREQ(chars, "hideAd;");
    env->ReleaseStringUTFChars(calls, chars);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logs.empty());
}

}  // namespace
