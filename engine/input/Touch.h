// One touch point. Locations in view coordinates (origin top-left, y down, as the host reports
// them) and in GL coordinates (origin bottom-left, y up, the scene's space).
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class Touch {
public:
    Touch(int id, Vec2 viewLocation, Vec2 viewStart) : id_(id), view_(viewLocation), viewStart_(viewStart) {}
    int getId() const { return id_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getStartLocationInView() const { return viewStart_; }
    // GL coordinates.
    Vec2 getLocation() const;
    Vec2 getStartLocation() const;

private:
    int id_;
    Vec2 view_;
    Vec2 viewStart_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Key codes the game reacts to; the host maps its keys onto them.
enum class KeyCode { Back, Enter, Space, Other };

// Passed to handlers; carries nothing the game reads.
class Event {};

}  // namespace eng
