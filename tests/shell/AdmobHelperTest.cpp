// Each wrapper calls its static method of the activity class with the right signature and
// arguments; a Java layer without the method turns the call into a silent no-op.
#include "shell/AdmobHelper.h"

#include "shell/GameGlobals.h"
#include "tests/shell/JavaLayerFixture.h"

#include <functional>

namespace {

constexpr const char* kActivity = "com/tovrel/vellora/CupcakeActivity";
// Six strings in, nothing returned. JNI looks a method up by its name and this exact text, so it
// must change together with the Java method's parameters.
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;)V";

// The name is that of the Java method, which can differ from the wrapper's: loadChartBoost calls
// "loadChartboost" and isInternetConnected calls "isConnected".
struct WrapperCase {
    const char* name;
    const char* signature;
    std::vector<std::string> args;
    std::function<void()> call;
};

// Built on the first call and then shared by the tests that loop over it. A new wrapper needs a
// row here to be covered by them.
const std::vector<WrapperCase>& wrapperCases() {
    static const std::vector<WrapperCase> cases{
        {"hideAd", "()V", {}, [] { AdmobHelper::hideAd(); }},
        {"showAd", "()V", {}, [] { AdmobHelper::showAd(); }},
        {"isAvailAd", "()V", {}, [] { AdmobHelper::isAvailAd(); }},
        {"loadAdmob", "()V", {}, [] { AdmobHelper::loadAdmob(); }},
        {"loadChartboost", "()V", {}, [] { AdmobHelper::loadChartBoost(); }},
        {"setValueForCheckScreen", "(Ljava/lang/String;)V", {"closeApp"},
         [] { AdmobHelper::setValueForCheckScreen("closeApp"); }},
        {"showMoreApps", "(Ljava/lang/String;)V", {"https://example.com/app?id=1&x=\xC3\xA9"},
         [] { AdmobHelper::showMoreApps("https://example.com/app?id=1&x=\xC3\xA9"); }},
        {"loadApp", kSixStrings, {"a", "b", "c", "d", "e", "f"},
         [] { AdmobHelper::loadApp("a", "b", "c", "d", "e", "f"); }},
        {"SaveImageAndroidJNI", "()V", {}, [] { AdmobHelper::SaveImageAndroidJNI(); }},
        {"ShareImageJNI", "()V", {}, [] { AdmobHelper::ShareImageJNI(); }},
        {"loadAdcolony_Reward", "()V", {}, [] { AdmobHelper::loadAdcolony_Reward(); }},
        {"isConnected", "()Z", {}, [] { AdmobHelper::isInternetConnected(); }},
    };
    return cases;
}

class AdmobHelperTest : public JavaLayerFixture {};

TEST_F(AdmobHelperTest, eachWrapperCallsItsJavaMethodOnce) {
    for (const WrapperCase& c : wrapperCases()) {
        // Drops the call of the previous row, so that exactly one recorded call can be expected.
        java->clearCalls();
        c.call();
        const auto calls = java->calls();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].method, (eng::JavaMethod{kActivity, c.name, c.signature}));
        EXPECT_EQ(calls[0].args, c.args) << c.name;
    }
}

TEST_F(AdmobHelperTest, classPathsAreTheActivitysAndTheSame) {
    EXPECT_STREQ(activityClassName, kActivity);
    EXPECT_STREQ(InternetClassName, activityClassName);
}

TEST_F(AdmobHelperTest, aMissingMethodMakesItsWrapperANoOpWithNothingLogged) {
    for (const WrapperCase& c : wrapperCases()) {
        // Methods dropped in earlier rounds stay dropped; the fixture builds a complete backend
        // again for the next test.
        java->drop(c.name);
        java->clearCalls();
        driver.clearRecords();
        c.call();
        EXPECT_TRUE(java->calls().empty()) << c.name;
        // ShareImageJNI logs this line before it reaches Java, so it is the one line allowed. A
        // wrapper that logs nothing passes because the loop has nothing to check.
        for (const auto& line : driver.logs()) EXPECT_EQ(line.text, "ComeToShar") << c.name;
    }
}

TEST_F(AdmobHelperTest, aMissingClassMakesEveryWrapperANoOp) {
    // The new backend knows one method, on another class. The java member still points to the
    // fixture's backend, which is no longer installed, so the true answer set on it must not come
    // through and its call list must stay empty.
    eng::JavaLayer::setBackend(std::make_shared<eng::RecordingJavaBackend>(
        std::vector<eng::JavaMethod>{{"com/tovrel/vellora/Other", "isConnected", "()Z"}}));
    java->setAnswer("isConnected", true);
    for (const WrapperCase& c : wrapperCases()) c.call();
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    EXPECT_TRUE(java->calls().empty());
}

// The answer is false until one is set, and false again once the method is dropped, even though
// true had been set for it. A missing method therefore reads as offline.
TEST_F(AdmobHelperTest, isInternetConnectedIsTrueOnlyWhenJavaSaysSo) {
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    java->setAnswer("isConnected", true);
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    java->drop("isConnected");
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

TEST_F(AdmobHelperTest, shareLogsBeforeCallingJava) {
    AdmobHelper::ShareImageJNI();
    EXPECT_TRUE(driver.logged("ComeToShar"));
}

}  // namespace
