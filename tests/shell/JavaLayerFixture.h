// A clean engine (TestDriver) with the tests' Java layer standing in for the app's activity
// class: every static method the game calls, recorded.
#pragma once

#include "engine/jni/JavaLayer.h"
#include "engine/testing/RecordingJavaBackend.h"
#include "engine/testing/TestDriver.h"
#include "shell/AdmobHelper.h"

#include <gtest/gtest.h>

#include <memory>

class JavaLayerFixture : public ::testing::Test {
protected:
    JavaLayerFixture() : java(std::make_shared<eng::RecordingJavaBackend>(AdmobHelper::javaMethods())) {
        eng::JavaLayer::setBackend(java);
    }
    ~JavaLayerFixture() override { eng::JavaLayer::setBackend(nullptr); }

    eng::TestDriver driver;
    std::shared_ptr<eng::RecordingJavaBackend> java;
};
