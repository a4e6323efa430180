/*
 * Builds a scene from plain coloured textures made in memory, so it needs no asset files. The
 * layout is worked out once from the Director's visible size, which must therefore be set before
 * the call. Each square gets two endless actions, one turning it and one moving it up and down,
 * and the caller receives the finished scene.
 */
#include "desktop/DemoScene.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"

namespace host {
namespace {

// Repeats one four-byte colour w * h times. The cast makes the reserve size a size_t product.
eng::RefPtr<eng::Texture> solid(int w, int h, std::array<uint8_t, 4> rgba) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return eng::Texture::createFromRgba(w, h, pixels.data());
}

struct DemoSquare {
    std::array<uint8_t, 4> color;
    float x, y;      // fraction of the visible size
    float side;      // pixels
    float turnSeconds;
};

constexpr DemoSquare kSquares[] = {
    {{235, 87, 87, 255}, 0.25f, 0.70f, 140, 4.0f},
    {{242, 201, 76, 255}, 0.70f, 0.62f, 110, 3.0f},
    {{111, 207, 151, 255}, 0.35f, 0.35f, 120, 5.0f},
    {{86, 204, 242, 230}, 0.68f, 0.28f, 160, 6.0f},
};

}  // namespace

eng::RefPtr<eng::Scene> createDemoScene() {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    auto scene = eng::Scene::create();
    auto layer = eng::Layer::create();
    scene->addChild(layer.get());

    // The temporary texture pointer lives until the end of this statement, so the raw pointer is
    // valid throughout the call.
    auto background = eng::Sprite::createWithTexture(solid(4, 4, {250, 228, 236, 255}).get());
    background->setPosition(visible.width / 2, visible.height / 2);
    // Stretches the 4-pixel texture over the visible size: at a width of 960 the scale is 240, and
    // 4 * 240 = 960.
    background->setScale(visible.width / 4, visible.height / 4);
    layer->addChild(background.get(), -1);

    int tag = 1;
    for (const DemoSquare& s : kSquares) {
        const int side = static_cast<int>(s.side);
        auto square = eng::Sprite::createWithTexture(solid(side, side, s.color).get());
        square->setPosition(visible.width * s.x, visible.height * s.y);
        // The starting angles are 15, 30, 45 and 60 degrees.
        square->setRotation(15.0f * tag);
        layer->addChild(square.get(), tag, tag);
        square->runAction(eng::RepeatForever::create(eng::RotateBy::create(s.turnSeconds, 360)));
        // The two moves cancel out, so each 3-second round ends where it began and the square does
        // not drift however long it repeats.
        square->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(1.5f, eng::Vec2(0, 40)), eng::MoveBy::create(1.5f, eng::Vec2(0, -40)))));
        ++tag;
    }
    return scene;
}

}  // namespace host
