// The runner's scripted Java layer: "java isAvailAd true|false" answers every later isAvailAd
// call through the matching export, as a phone's Java layer does; unanswered, the call passes
// on to the desktop layer (no interstitial ready).
#include "desktop/ScriptedJavaBackend.h"

#include "desktop/DesktopJavaLayer.h"
#include "engine/jni/JavaLayer.h"
#include "engine/testing/TestDriver.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ScriptedJavaBackend, isAvailAdAnswersThroughTheExportTheScriptChose) {
    eng::TestDriver driver;
    struct Case {
        std::optional<bool> scripted;
        bool before;
        bool isAvailAfter;
    };
    const Case cases[] = {
        {std::nullopt, true, false},   // the desktop layer: none ready
        {true, false, true},
        {false, true, false},
    };
    for (const Case& c : cases) {
        auto front = std::make_shared<host::ScriptedJavaBackend>(std::make_shared<host::DesktopJavaLayer>(), nullptr);
        if (c.scripted) front->setAnswer("isAvailAd", *c.scripted);
        eng::JavaLayer::setBackend(front);
        isAvail = c.before;
        AdmobHelper::isAvailAd();
        EXPECT_EQ(isAvail.load(), c.isAvailAfter) << (c.scripted ? (*c.scripted ? "true" : "false") : "unset");
        AdmobHelper::isAvailAd();   // every later call, not only the first
        EXPECT_EQ(isAvail.load(), c.isAvailAfter);
    }
    eng::JavaLayer::setBackend(nullptr);
}

}  // namespace
