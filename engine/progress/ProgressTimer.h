// A bar-type progress timer: shows part of a sprite's image, from 0 to 100 percent. Main
// thread only.
//
// The bar grows from the midpoint (0..1 in each axis of the image) along the axes whose bar
// change rate is 1; an axis with rate 0 always shows in full. So rate (0, 1) with midpoint
// (x, 0) shows the bottom P % of the image at full width, rate (1, 0) with midpoint (0, y)
// the left P %, and a midpoint of 0.5 on a changing axis grows from the centre outwards. The
// shown part is kept inside the image (a midpoint near an edge grows away from it).
//
// The sprite is not a child: the timer draws the sprite's texture rectangle itself, cropped to
// the shown part, with the timer's own transform, opacity and the sprite's blend function.
// Content size = the sprite's; anchor (0.5, 0.5).
#pragma once

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/texture/Sprite.h"

namespace eng {

class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Bar };

    // Null when `sprite` is null.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool init(Sprite* sprite);

    // Replaces the sprite shown (the timer takes the new sprite's size).
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // Only the bar type exists.
    void setType(Type) {}
    Type getType() const { return Type::Bar; }

    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }

    // The part of the content rectangle shown now, in fractions of it (origin bottom-left).
    Rect shownFraction() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "ProgressTimer"; }

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace eng
