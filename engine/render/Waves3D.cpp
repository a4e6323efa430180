/*
 * Turns the progress of a running action into a ripple height and keeps the effect registered with
 * its target grid. startWithTarget adds it to the grid, update stores the progress that heightAt
 * reads on demand, and stop or the destructor takes it off again.
 */
#include "engine/render/Waves3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/GridNode.h"

namespace eng {

RefPtr<Waves3D> Waves3D::create(float duration, const Size& gridSize, unsigned waves, float amplitude) {
    return make<Waves3D>(duration, gridSize, waves, amplitude);
}

Waves3D::Waves3D(float duration, const Size& gridSize, unsigned waves, float amplitude)
    : ActionInterval(duration),
      gridW_(std::max(1, static_cast<int>(gridSize.width))),
      gridH_(std::max(1, static_cast<int>(gridSize.height))),
      waves_(waves),
      amplitude_(amplitude) {}

Waves3D::~Waves3D() {
    if (grid_) grid_->removeEffect(this);
}

void Waves3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    time_ = 0;
    auto* grid = dynamic_cast<GridNode*>(target);
    // Restarting on the same grid skips both calls, so the effect is not added twice.
    if (grid != grid_) {
        if (grid_) grid_->removeEffect(this);
        grid_ = grid;
        if (grid_) grid_->addEffect(this);
    }
}

void Waves3D::update(float t) { time_ = t; }

void Waves3D::stop() {
    if (grid_) grid_->removeEffect(this);
    grid_ = nullptr;
    ActionInterval::stop();
}

float Waves3D::heightAt(Vec2 p) const {
    // With 2 waves at time 0.25 the point (0, 0) has phase pi; 100 pixels further right adds one
    // radian.
    const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(waves_) * time_ + (p.x + p.y) * 0.01f;
    return std::sin(phase) * amplitude_ * amplitudeRate_;
}

}  // namespace eng
