// Frame animation: shows a list of image files one after another on a sprite, `delay` seconds
// each, `loops` times over, and keeps the last frame at the end. Main thread only.
//
// A frame is shown by a frame setter; the default one replaces a sprite's image by file
// (Sprite::setTexture(file), which adopts the image's size) and leaves any other node as it is.
// The setter is called only when the frame changes, starting with the first frame on the
// first step. Wrap in RepeatForever for an endless loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Animate : public ActionInterval {
public:
    using FrameSetter = std::function<void(Node* target, const std::string& file)>;

    static RefPtr<Animate> create(std::vector<std::string> frames, float delay, unsigned loops = 1);
    static RefPtr<Animate> create(std::vector<std::string> frames, float delay, unsigned loops,
                                  FrameSetter setter);
    Animate(std::vector<std::string> frames, float delay, unsigned loops, FrameSetter setter);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // Shows a file on a sprite; other nodes are left alone.
    static void setSpriteFrame(Node* target, const std::string& file);

private:
    std::vector<std::string> frames_;
    size_t totalFrames_;
    FrameSetter setter_;
    long shown_ = -1;  // index of the frame shown, counting across loops
};

}  // namespace eng
