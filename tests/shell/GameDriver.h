// Boots the game library as the host does — the Java-layer stand-in, the library entry, the
// GL attributes and the launch hook — on top of the engine's test driver.
#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/jni/JavaLayer.h"
#include "engine/texture/TexturePreloader.h"
#include "engine/testing/RecordingJavaBackend.h"
#include "engine/testing/TestDriver.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"
#include "shell/LibraryEntry.h"
#include "tests/shell/SilentWebService.h"

struct GameDriverOptions {
    eng::Size visibleSize{768, 1024};
    bool online = true;
};

// Online games talk to a silent loopback web service unless the test sets up its own.
class GameDriver : public eng::TestDriver {
public:
    explicit GameDriver(GameDriverOptions options = {})
        : eng::TestDriver(options.visibleSize),
          java(std::make_shared<eng::RecordingJavaBackend>(AdmobHelper::javaMethods())) {
        java->setAnswer("isConnected", options.online);
        eng::JavaLayer::setBackend(java);
    }
    ~GameDriver() {
        // What the title's preload decoded and nobody took goes with the test's engine.
        eng::TexturePreloader::instance().stop();
        eng::JavaLayer::setBackend(nullptr);
    }

    // The library entry and the launch hook; then one frame so the title scene has entered.
    void launch() {
        cupcake_main(nullptr);
        eng::Application::getInstance()->initGLContextAttributes();
        eng::Application::getInstance()->onLaunch();
        step();
    }
    // Same process, a later launch (settings already on disk).
    void relaunch() { launch(); }

    size_t javaCallCount(const std::string& name) const { return java->callsTo(name).size(); }

    SilentWebService web;

    std::shared_ptr<eng::RecordingJavaBackend> java;
};
