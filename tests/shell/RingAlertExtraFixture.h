// A stage for pop-up tests: a clean engine on a chosen screen, the tests' Java layer, and a
// small opener scene that does the opener's side of the hand-shake (touch listener and menu
// switched together, a per-frame poller registered before any pop-up's timers).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/jni/JavaLayer.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RecordingJavaBackend.h"
#include "engine/testing/TestDriver.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"
#include "shell/PopupHandshake.h"
#include "shell/RingAlertExtra.h"

// The scene that opens the pop-ups under test.
class PopupOpener : public eng::Layer {
public:
    static eng::RefPtr<PopupOpener> create() { return eng::makeInit<PopupOpener>(); }

    bool init() override {
        if (!eng::Layer::init()) return false;
        listener = eng::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<eng::Touch*>&, eng::Event*) { ++touchesSeen; };
        eng::Director::getInstance()->getEventDispatcher().addListener(listener, this);
        auto m = eng::Menu::create();
        addChild(m);
        menu = m.get();
        handshake.bind(listener, menu);
        schedule([this](float) { handshake.takeClosedSignal(); }, "checkSchedule");
        return true;
    }

    // The hand-shake: own touch off, the kind, create, add.
    RingAlertExtra* open(int kind, int z = 101, int tag = eng::kNodeDefaultTag) {
        handshake.TouchStatus(false);
        AlertIndexEx = kind;
        auto popup = RingAlertExtra::create();
        if (!popup) return nullptr;
        addChild(popup, z, tag);
        return popup.get();
    }

    bool touchOn() const { return listener->isEnabled() && menu->isEnabled(); }

    eng::RefPtr<eng::EventListenerTouchAllAtOnce> listener;
    eng::Menu* menu = nullptr;
    PopupHandshake handshake;
    int touchesSeen = 0;
};

// Screen sizes the pop-up tests run on: the design portrait, a landscape and a tall one.
inline const std::vector<eng::Size>& popupScreenSizes() {
    static const std::vector<eng::Size> sizes{{768, 1024}, {1024, 768}, {720, 1280}};
    return sizes;
}

inline std::string screenSizeName(const ::testing::TestParamInfo<eng::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

class PopupStage {
public:
    explicit PopupStage(eng::Size size = {768, 1024})
        : driver(size), java(std::make_shared<eng::RecordingJavaBackend>(AdmobHelper::javaMethods())) {
        eng::JavaLayer::setBackend(java);
        RingIndex = 0;
        AlertIndexEx = 0;
        indexScene = 0;
        loadingScreenTag = 0;
        requestVideoItemIndex = 1;
        isAvail = false;
        AdManage = false;
        auto scene = eng::Scene::create();
        auto layer = PopupOpener::create();
        scene->addChild(layer);
        opener = layer.get();
        driver.runScene(scene);
    }
    ~PopupStage() { eng::JavaLayer::setBackend(nullptr); }

    // Opens a kind and lets nothing run yet (its first frame is the next step).
    RingAlertExtra* open(int kind, int z = 101, int tag = eng::kNodeDefaultTag) {
        return opener->open(kind, z, tag);
    }
    RingAlertExtra* popup() const { return driver.findOfType<RingAlertExtra>(); }

    eng::Vec2 centreOf(const eng::Node* node) const {
        const eng::Rect box = driver.worldBox(node);
        return {box.getMidX(), box.getMidY()};
    }
    // Touch down on a node (one frame: the touch is handled in it); release it with release().
    void pressOn(const eng::Node* node) { last_ = centreOf(node); driver.touchDown(last_); }
    void release() { driver.touchUp(last_); }
    void tapOn(const eng::Node* node) { driver.tap(centreOf(node)); }

    uint64_t frame() const { return eng::Director::getInstance()->getFrameIndex(); }
    std::vector<std::string> javaCallNames() const {
        std::vector<std::string> names;
        for (const auto& call : java->calls()) names.push_back(call.method.name);
        return names;
    }
    // The calls without the banner layer's 0.1-s polls (its repeated hideAd, showAd and network
    // checks), so a test sees what the pop-up itself asked for.
    std::vector<std::string> javaCallNamesBesidesBannerPolls() const {
        std::vector<std::string> names;
        bool hidSeen = false;
        for (const std::string& name : javaCallNames()) {
            if (name == "showAd" || name == "isConnected" || (name == "hideAd" && hidSeen)) continue;
            hidSeen = hidSeen || name == "hideAd";
            names.push_back(name);
        }
        return names;
    }
    // Steps until the pop-up has gone; the frames that took, or -1 when it stays for `seconds`.
    int framesUntilClosed(double seconds = 5) {
        const uint64_t start = frame();
        if (!driver.stepUntil([this] { return popup() == nullptr; }, seconds)) return -1;
        return static_cast<int>(frame() - start);
    }

    eng::TestDriver driver;
    std::shared_ptr<eng::RecordingJavaBackend> java;
    PopupOpener* opener = nullptr;

private:
    eng::Vec2 last_;
};
