// The JNI bridge against a real JVM: the JVM loads the game library (built into this program)
// through its load hook, each wrapper calls the activity class's static method with the right
// signature and arguments, the JVM resolves every native export by its JNI symbol name, and an
// older Java layer that lacks methods turns their wrappers into silent no-ops.
// A process holds one JVM: each test case needs its own process (CTest runs them so).
#include "engine/jni/JavaLayer.h"
#include "engine/jni/JniLoadHook.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "engine/system/RecordingSystemBackend.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"
#include "shell/NativeExports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

int entryCalls = 0;
JNIEnv* entryEnv = nullptr;

void testEntry(JNIEnv* env) {
    ++entryCalls;
    entryEnv = env;
}

// Pulls the game's export object into the program (the JVM then looks its symbols up by name;
// nothing here calls them or registers them).
[[gnu::used]] void* const kExports[] = {
    reinterpret_cast<void*>(&Java_com_tovrel_vellora_CupcakeActivity_myCppFunction),
};

}  // namespace

// System.loadLibrary("cupcake") finds the library built into the program by this symbol.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_cupcake(JavaVM* vm, void*) {
    eng::onJniLoad(vm, &testEntry);
    return JNI_VERSION_1_8;
}

namespace {

class JvmTest : public ::testing::Test {
protected:
    // Starts the process's JVM on `classPath`; null when this process already runs another.
    static JNIEnv* startJvm(const std::string& classPath) {
        static JavaVM* vm = nullptr;
        static JNIEnv* env = nullptr;
        static std::string running;
        if (vm) return running == classPath ? env : nullptr;
        std::string cp = "-Djava.class.path=" + classPath;
        JavaVMOption options[2];
        options[0].optionString = cp.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        running = classPath;
        return env;
    }

    void start(const std::string& classPath) {
        env = startJvm(classPath);
        ASSERT_NE(env, nullptr) << "one JVM a process: run each case on its own (ctest)";
        eng::setSystemBackend(std::make_unique<eng::RecordingSystemBackend>());
        eng::setLogSink([this](const eng::LogLine& line) { logs.push_back(line.text); }, true);
        callStatic("com/tovrel/vellora/testing/Boot", "load", "()V");
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::setSystemBackend(nullptr);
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

    JNIEnv* env = nullptr;
    std::vector<std::string> logs;
};

class JniBridgeJvmTest : public JvmTest {
protected:
    void SetUp() override { start(CUPCAKE_JVM_CLASSES); }
};

TEST_F(JniBridgeJvmTest, loadingTheLibraryStoresTheVmAndCallsTheEntryOnce) {
    callStatic("com/tovrel/vellora/testing/Boot", "load", "()V");
    JavaVM* vm = nullptr;
    ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
    eng::onJniLoad(vm, &testEntry);
    EXPECT_EQ(entryCalls, 1);
    EXPECT_EQ(entryEnv, env);
    EXPECT_EQ(eng::javaVM(), vm);
    EXPECT_NE(eng::JavaLayer::backend(), nullptr);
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

TEST_F(JniBridgeJvmTest, theJvmResolvesEveryExportByItsSymbolName) {
    installRecorder(true);
    struct Case {
        const char* exportName;
        std::function<bool()> effect;
    };
    requestVideoItemIndex = 7;
    const Case cases[] = {
        {"AvailAd", [] { return isAvail.load(); }},
        {"NotAvailAd", [] { return !isAvail.load(); }},
        {"HideBannerAd", [] { return IsBannerShow.load(); }},
        {"ShowBannerAd", [] { return !IsBannerShow.load(); }},
        {"myCppFunction", [] { return eng::Settings::instance().getBool("V4VC_PlayVideo7"); }},
        {"myInternetMessage",
         [] {
             auto* sys = static_cast<eng::RecordingSystemBackend*>(eng::systemBackend());
             return sys->messageBoxes() ==
                    std::vector<eng::RecordingSystemBackend::MessageBox>{{"", "No Ad to show"}};
         }},
        {"initGameViaNative",
         [this] {
             return javaCalls() == std::string("loadApp(") + BuildConfig::kAdmobAppId + "|" +
                                       BuildConfig::kAdmobUnit1 + "|" + BuildConfig::kAdmobUnit2 + "|" +
                                       BuildConfig::kAdmobUnit3 + "|" + BuildConfig::kChartboostAppId +
                                       "|" + BuildConfig::kChartboostSignature + ")";
         }},
        {"endGame", [] { return eng::Director::getInstance()->isEnded(); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.effect()) << c.exportName << " before the call";
        callExport(c.exportName);
        EXPECT_TRUE(c.effect()) << c.exportName;
    }
}

TEST_F(JniBridgeJvmTest, exportsCalledOnAJavaThreadReachTheGame) {
    requestVideoItemIndex = 113;
    callStatic("com/tovrel/vellora/testing/ExportCaller", "callFromAnotherThread", "()V");
    EXPECT_TRUE(isAvail);
    EXPECT_TRUE(IsBannerShow);
    EXPECT_TRUE(eng::Settings::instance().getBool("V4VC_PlayVideo113"));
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
