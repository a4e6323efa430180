// Button press, release and drawing. Main thread only.
#include "engine/widgets/Button.h"

#include "engine/render/Renderer.h"
#include "engine/texture/TextureCache.h"
#include "engine/widgets/ScrollView.h"

namespace eng {

// Shows one cached image and turns a touch that begins and ends on it into a callback. create()
// runs init(), which loads the image and takes its size. The touch handlers share touchId_, the
// claim, and highlighted_, which draw() shows as a larger quad. Under a scroll view onTouchBegan()
// claims nothing, and the view calls setHighlighted() and click() instead.
RefPtr<Button> Button::create(const std::string& normalImage) {
    auto b = RefPtr<Button>::adopt(new Button());
    if (!b->init(normalImage)) return nullptr;
    return b;
}

bool Button::init(const std::string& normalImage) {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return loadTextureNormal(normalImage);
}

// On failure the old image, name and size stay; on success the image's size replaces one set by
// setContentSize.
bool Button::loadTextureNormal(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) return false;  // the cache has logged it
    texture_ = t;
    file_ = file;
    setContentSize(t->getContentSize());
    return true;
}

void Button::click() {
    if (!callback_) return;
    RefPtr<Button> keep(this);  // the callback may remove the button
    // Called through a copy, because the callback may set a new one and so destroy the function
    // still running.
    Callback cb = callback_;
    cb(this);
}

void Button::setEnabled(bool on) {
    Widget::setEnabled(on);
    // touchId_ is kept, so the held touch can still click if the button is enabled again before
    // release.
    if (!on) highlighted_ = false;
}

void Button::setTouchEnabled(bool on) {
    Widget::setTouchEnabled(on);
    if (!on) highlighted_ = false;
}

bool Button::insideScrollView() const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (dynamic_cast<const ScrollView*>(n)) return true;
    return false;
}

bool Button::onTouchBegan(Touch* touch) {
    // A new touch with the id of the held one means its end never came: let the old press go.
    if (touchId_ == touch->getId()) onTouchCancelled(touch);
    if (touchId_ >= 0 || insideScrollView()) return false;
    if (!canBeHit() || !hitTest(touch->getLocation())) return false;
    touchId_ = touch->getId();
    highlighted_ = true;
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    highlighted_ = canBeHit() && hitTest(touch->getLocation());
}

void Button::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    highlighted_ = false;
    if (canBeHit() && hitTest(touch->getLocation())) click();
}

void Button::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    highlighted_ = false;
}

void Button::onExit() {
    // A later move or end of the held touch then no longer matches and is ignored.
    touchId_ = -1;
    highlighted_ = false;
    Widget::onExit();
}

void Button::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    const Size s = getContentSize();
    QuadCommand q;
    q.texture = texture_.get();
    q.texRect = Rect(Vec2(), texture_->getContentSize());
    q.size = s;
    q.world = world;
    if (highlighted_ && zoom_ != 0) {
        // Grown around the centre of the content rectangle.
        const float k = 1 + zoom_;
        // With width 100 and zoom 0.1, k is 1.1 and the x shift 50 * -0.1 = -5, so the image spans
        // -5 to 105.
        const AffineTransform zoom{k, 0, 0, k, s.width / 2 * (1 - k), s.height / 2 * (1 - k)};
        q.world = world.after(zoom);
    }
    q.color = Color4B{255, 255, 255, getOpacity()};
    renderer.drawQuad(q);
}

}  // namespace eng
