// The scene the hosts play when there is no game application: something that draws and moves.
#include "desktop/DemoScene.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "engine/texture/Sprite.h"

namespace {

TEST(DemoScene, showsSpritesThatKeepMoving) {
    eng::TestDriver driver({360, 480});
    driver.runScene(host::createDemoScene().get());
    const auto sprites = driver.findAllOfType<eng::Sprite>();
    ASSERT_GE(sprites.size(), 3u);
    eng::Sprite* square = static_cast<eng::Sprite*>(driver.findByTag(1));
    ASSERT_NE(square, nullptr);
    const float rotation = square->getRotation();
    driver.stepFor(0.5);
    EXPECT_NE(square->getRotation(), rotation);
    EXPECT_GT(square->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(driver.worldBox(square).intersectsRect(eng::Rect(0, 0, 360, 480)));
}

}  // namespace
