// The 3-D wave effect of a grid node: over `duration` seconds the vertices of a gridW x gridH
// grid over the screen rise and fall by sin(2*pi*waves*t + (x + y) / 100) * amplitude (x, y the
// vertex's screen position in pixels, t the progress 0..1), seen through a perspective so that
// raised vertices spread out from the screen's centre. Run on a GridNode; several may run at once
// and add up. When it stops (done, or its node's actions stopped) its part of the ripple goes.
// On any other node it only takes its time. Main thread only.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class GridNode;

class Waves3D : public ActionInterval {
public:
    static RefPtr<Waves3D> create(float duration, const Size& gridSize, unsigned waves, float amplitude);
    Waves3D(float duration, const Size& gridSize, unsigned waves, float amplitude);
    ~Waves3D() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    int gridWidth() const { return gridW_; }
    int gridHeight() const { return gridH_; }
    unsigned waves() const { return waves_; }
    float amplitude() const { return amplitude_; }
    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }
    float getAmplitudeRate() const { return amplitudeRate_; }
    float progress() const { return time_; }
    // Height of the wave at a screen point, now.
    float heightAt(Vec2 p) const;

private:
    int gridW_, gridH_;
    unsigned waves_;
    float amplitude_;
    float amplitudeRate_ = 1;
    float time_ = 0;
    GridNode* grid_ = nullptr;
};

}  // namespace eng
