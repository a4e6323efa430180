// The design space every layout is given in: a 768 x 1024 portrait screen. A scene keeps
// scaleX = visible width / 768, scaleY = visible height / 1024 and scaleMin, the smaller one.
#pragma once

#include <algorithm>

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"

struct DesignScale {
    float scaleX = 1, scaleY = 1, scaleMin = 1;

    static DesignScale fromVisibleSize(const eng::Size& visible) {
        DesignScale s;
        s.scaleX = visible.width / 768.0f;
        s.scaleY = visible.height / 1024.0f;
        s.scaleMin = std::min(s.scaleX, s.scaleY);
        return s;
    }
    static DesignScale current() { return fromVisibleSize(eng::Director::getInstance()->getVisibleSize()); }

    // (x * scaleX, y * scaleY)
    eng::Vec2 xy(float x, float y) const { return {x * scaleX, y * scaleY}; }
    // (x * scaleX, y * scaleMin + slack)
    eng::Vec2 xMin(float x, float y, float slack = 0) const { return {x * scaleX, y * scaleMin + slack}; }
    // Vertical slack (scaleY - scaleMin) * k added to some design y positions.
    float slackY(float k) const { return (scaleY - scaleMin) * k; }
};
