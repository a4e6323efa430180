// A button widget: one image from a packaged file, a click callback, and a zoom while pressed.
// Main thread only.
//
// - The image fills the content size: the image's size at creation, or whatever
//   setContentSize sets later (the image is stretched to it). Anchor (0.5, 0.5).
// - A touch that begins on a button that can be hit (Widget's rules) presses it; the press
//   shows while the touch is inside; releasing inside runs the click callback with the button
//   as sender. Hit rules are checked again at release.
// - While pressed, the image is drawn larger by the zoom scale (0.1 = 10 %), around its centre;
//   the node's own scale, hit box and children do not change. Zoom 0 shows no press.
// - Inside a scroll view the scroll view routes the touch (so a drag scrolls instead of
//   clicking): such a button claims nothing itself and is pressed and clicked by the scroll
//   view through setHighlighted and click().
#pragma once

#include <functional>
#include <string>

#include "engine/texture/Texture.h"
#include "engine/widgets/Widget.h"

namespace eng {

class Button : public Widget {
public:
    using Callback = std::function<void(Ref* sender)>;
    static constexpr float kDefaultZoomScale = 0.1f;

    // Null, with a log line, when the image is missing or does not decode.
    static RefPtr<Button> create(const std::string& normalImage);
    bool init(const std::string& normalImage);

    bool loadTextureNormal(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getFileName() const { return file_; }

    void setClickCallback(Callback callback) { callback_ = std::move(callback); }
    void setZoomScale(float zoom) { zoom_ = zoom; }
    float getZoomScale() const { return zoom_; }

    // Pressed look (the scroll view sets it for the buttons inside it).
    void setHighlighted(bool on) { highlighted_ = on; }
    bool isHighlighted() const { return highlighted_; }
    // Runs the click callback with this button as sender.
    void click();

    void setEnabled(bool on) override;
    void setTouchEnabled(bool on) override;

    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "Button"; }

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    bool insideScrollView() const;

    RefPtr<Texture> texture_;
    std::string file_;
    Callback callback_;
    float zoom_ = kDefaultZoomScale;
    bool highlighted_ = false;
    int touchId_ = -1;  // the touch this button claimed, -1 = none
};

}  // namespace eng
