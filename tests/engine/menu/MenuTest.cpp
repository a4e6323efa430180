/*
 * Taps, drags and multi-finger touches are sent to a menu lying on a layer that counts the touches
 * reaching it. Each item's callback records its name and sender, so a test can tell from the two
 * records whether the menu took a touch and fired, took it without firing, or let it go on to the
 * layer. Other tests cover the hit box, stacking order, changes made during a press, and replaced
 * or missing images.
 */
#include "engine/menu/Menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/input/TouchCountingLayer.h"
#include "engine/texture/Sprite.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

// A scene with one layer that has its own all-at-once touch listener, and a menu on the layer
// with one 100 x 60 item "a" at (300, 400): its box spans x 250..350, y 370..430.
class MenuTest : public ::testing::Test, public test::TouchCountingLayer {
protected:
    void SetUp() override {
        // The images are written first because an item takes its size from its picture, and
        // without one it could not be hit.
        ASSERT_TRUE(test::writeImage(d.writablePath() + "button.png", 100, 60));
        ASSERT_TRUE(test::writeImage(d.writablePath() + "button_big.png", 140, 80));
        auto m = Menu::create();
        // A plain pointer is enough: the layer's child list keeps the menu alive, as the menu's
        // does for its items. Removing the menu from the layer ends that.
        menu = m.get();
        layer->addChild(menu);
        item = addItem("a", {300, 400});
        d.runScene(scene);
    }

    MenuItemImage* addItem(const std::string& name, Vec2 at) {
        // The same file serves as normal and selected image, so tests tell the two apart by
        // visibility, not by picture.
        auto i = MenuItemImage::create("button.png", "button.png", [this, name](Ref* sender) {
            fired.push_back(name);
            senders.push_back(sender);
        });
        i->setPosition(at);
        menu->addChild(i);
        return i.get();
    }

    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    std::vector<std::string> fired;
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, aMenuCoversTheScreenFromTheOrigin) {
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(menu->getContentSize(), d.visibleSize());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(item->getContentSize(), Size(100, 60));
}

TEST_F(MenuTest, aMenuMadeWithItemsHoldsThemInOrder) {
    auto first = MenuItemImage::create("button.png", "button.png", nullptr);
    auto second = MenuItemImage::create("button.png", "button.png", nullptr);
    auto m = Menu::create({first, second});
    ASSERT_EQ(m->getChildrenCount(), 2u);
    // Compared by address: the menu holds the very items it was given, not copies.
    EXPECT_EQ(m->getChildren()[0].get(), first.get());
    EXPECT_EQ(m->getChildren()[1].get(), second.get());
}

TEST_F(MenuTest, aTapOnAnItemFiresItOnceAndDoesNotReachTheLayer) {
    d.tap({300, 400});
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
    // The sender passed to the callback is the item itself.
    EXPECT_EQ(senders, std::vector<Ref*>{item});
    EXPECT_EQ(layerBegan, 0);
    EXPECT_EQ(layerEnded, 0);

    d.tap({600, 900});  // nothing there: the layer gets it
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(layerBegan, 1);
    EXPECT_EQ(layerEnded, 1);
}

TEST_F(MenuTest, theItemShowsItsSelectedImageWhilePressed) {
    d.touchDown({300, 400});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(fired.empty());  // fires on release, not on press

    d.touchUp({300, 400});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, releasingOutsideTheItemDoesNotFire) {
    d.touchDown({300, 400});
    d.touchMove({600, 900});
    // Leaving the box drops the selection during the move already, before the finger is lifted.
    EXPECT_FALSE(item->isSelected());
    d.touchUp({600, 900});
    EXPECT_TRUE(fired.empty());
    // The touch was the menu's from the start: none of it reaches the layer.
    EXPECT_EQ(layerBegan + layerMoved + layerEnded, 0);

    // Out and back in again: the press comes back and the release fires.
    d.touchDown({300, 400});
    d.touchMove({600, 900});
    // (310, 410) is back inside the 250..350 by 370..430 box. It need not be the point where the
    // press began.
    d.touchMove({310, 410});
    EXPECT_TRUE(item->isSelected());
    d.touchUp({310, 410});
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, theHitBoxIsTheItemsBoundingBoxInTheMenusSpace) {
    struct Case { const char* name; float scale; Vec2 menuAt; Vec2 tap; bool hits; };
    // The item is scaled about its centre: at scale 2 the box is 200..400 by 340..460 and holds
    // (399, 459), while at 0.5 it ends at x 325 and misses 330. Moving the menu by (100, 50) puts
    // the centre at (400, 450). A point exactly on the edge still hits.
    const Case cases[] = {
        {"inside the corner", 1, {0, 0}, {349, 429}, true},
        {"on the edge", 1, {0, 0}, {250, 370}, true},
        {"just right of it", 1, {0, 0}, {351, 400}, false},
        {"just above it", 1, {0, 0}, {300, 431}, false},
        {"scaled up", 2, {0, 0}, {399, 459}, true},
        {"scaled down", 0.5f, {0, 0}, {330, 400}, false},
        {"menu moved: the item moves with it", 1, {100, 50}, {400, 450}, true},
        {"menu moved: its old place is empty", 1, {100, 50}, {300, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        // Scale and position are both set in every case, so nothing is left over from the one
        // before.
        item->setScale(c.scale);
        menu->setPosition(c.menuAt);
        d.tap(c.tap);
        EXPECT_EQ(fired.size(), c.hits ? 1u : 0u);
    }
}

// One change made before a tap at the item's centre, and whether the tap should still fire. The
// name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct HitRule {
    const char* name;
    std::function<void(Menu*, MenuItem*, Layer*)> change;
    bool hits;
};

// MenuTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuHitRuleTest : public MenuTest, public ::testing::WithParamInterface<HitRule> {};

TEST_P(MenuHitRuleTest, aTapFiresTheItemOrGoesOnToTheLayer) {
    GetParam().change(menu, item, layer);
    d.tap({300, 400});
    // A tap has just two outcomes: the item fires and the layer sees nothing, or nothing fires and
    // the layer gets both the press and the release.
    if (GetParam().hits) {
        EXPECT_EQ(fired, std::vector<std::string>{"a"});
        EXPECT_EQ(layerBegan + layerEnded, 0);
    } else {
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(layerBegan, 1);  // not claimed: the scene's own handler sees it
        EXPECT_EQ(layerEnded, 1);
        EXPECT_FALSE(item->isSelected());
    }
}

// Hiding or scaling to zero blocks the tap whether done to the item, the menu or the menu's
// parent, and a zero scale in x alone is enough. Disabling blocks it on the item and on the menu.
// Opacity plays no part: a fully transparent item, menu or parent still lets the item fire.
INSTANTIATE_TEST_SUITE_P(
    Rules, MenuHitRuleTest,
    ::testing::Values(
        HitRule{"plain", [](Menu*, MenuItem*, Layer*) {}, true},
        HitRule{"itemHidden", [](Menu*, MenuItem* i, Layer*) { i->setVisible(false); }, false},
        HitRule{"itemDisabled", [](Menu*, MenuItem* i, Layer*) { i->setEnabled(false); }, false},
        HitRule{"itemScaledToZero", [](Menu*, MenuItem* i, Layer*) { i->setScale(0); }, false},
        HitRule{"itemScaledToZeroInX", [](Menu*, MenuItem* i, Layer*) { i->setScaleX(0); }, false},
        HitRule{"itemTransparent", [](Menu*, MenuItem* i, Layer*) { i->setOpacity(0); }, true},
        HitRule{"menuHidden", [](Menu* m, MenuItem*, Layer*) { m->setVisible(false); }, false},
        HitRule{"menuDisabled", [](Menu* m, MenuItem*, Layer*) { m->setEnabled(false); }, false},
        HitRule{"menuScaledToZero", [](Menu* m, MenuItem*, Layer*) { m->setScale(0); }, false},
        HitRule{"menuTransparent", [](Menu* m, MenuItem*, Layer*) { m->setOpacity(0); }, true},
        HitRule{"parentHidden", [](Menu*, MenuItem*, Layer* l) { l->setVisible(false); }, false},
        HitRule{"parentScaledToZero", [](Menu*, MenuItem*, Layer* l) { l->setScale(0); }, false},
        HitRule{"parentTransparent", [](Menu*, MenuItem*, Layer* l) { l->setOpacity(0); }, true},
        HitRule{"itemReEnabled", [](Menu*, MenuItem* i, Layer*) { i->setEnabled(false); i->setEnabled(true); }, true}),
    [](const ::testing::TestParamInfo<HitRule>& rule) { return std::string(rule.param.name); });

TEST_F(MenuTest, changesWhileTheFingerIsDownStopTheRelease) {
    struct Case { const char* name; std::function<void()> change; };
    const Case cases[] = {
        {"menu disabled", [this] { menu->setEnabled(false); }},
        {"menu hidden", [this] { menu->setVisible(false); }},
        {"item disabled", [this] { item->setEnabled(false); }},
        {"item hidden", [this] { item->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        d.touchDown({300, 400});
        // The press has been taken by now. The release must notice the new state, neither firing
        // the item nor leaving it selected.
        c.change();
        d.touchUp({300, 400});
        EXPECT_TRUE(fired.empty());
        EXPECT_FALSE(item->isSelected());
        // All four flags are restored, whichever one was changed, so the next case starts with an
        // item that can be pressed.
        menu->setEnabled(true);
        menu->setVisible(true);
        item->setEnabled(true);
        item->setVisible(true);
    }
}

TEST_F(MenuTest, theTopmostItemWins) {
    // "b" covers 270..370 by 380..440, so (310, 405) lies in both boxes and only the drawing order
    // decides.
    MenuItemImage* b = addItem("b", {320, 410});  // overlaps "a", added later: drawn on top
    d.tap({310, 405});
    EXPECT_EQ(fired, std::vector<std::string>{"b"});

    item->setLocalZOrder(1);  // "a" now draws above
    d.tap({310, 405});
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a"}));

    // A hidden item on top does not shadow the one under it (the drawer buttons).
    item->setVisible(false);
    d.tap({310, 405});
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a", "b"}));

    item->setVisible(true);
    b->setGlobalZOrder(1);  // global z draws it above local z
    d.tap({310, 405});
    // By now "a" has local z 1 and "b" local z 0, so "b" can win only through its global z.
    EXPECT_EQ(fired.back(), "b");
}

TEST_F(MenuTest, aCallbackMayRemoveItsOwnMenu) {
    // The removal happens while the release is still being handled, so the menu has to outlast its
    // own callback. The local reference keeps this item alive, but the fixture's menu and item
    // pointers are not used after the tap.
    auto i = MenuItemImage::create("button.png", "button.png", [this](Ref*) { menu->removeFromParent(); });
    i->setPosition({300, 700});
    menu->addChild(i);
    d.tap({300, 700});
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    d.tap({300, 400});  // the menu is gone: the layer gets the tap
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(layerBegan, 1);
}

TEST_F(MenuTest, aSecondFingerIsNotTakenWhileTheFirstHoldsAnItem) {
    d.touchDown({300, 400}, 0);
    d.touchDown({300, 400}, 1);
    // The menu tracks one touch at a time: finger 1 lands on the same item but is passed on to the
    // layer. Lifting it fires nothing; the single "a" comes from finger 0.
    EXPECT_EQ(layerBegan, 1);
    d.touchUp({300, 400}, 1);
    d.touchUp({300, 400}, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, replacedImagesAreNewChildrenAndSetTheItemsSize) {
    item->setOpacity(120);
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 120);
    EXPECT_EQ(item->getSelectedImage()->getOpacity(), 120);

    // Opacity 120 was set before the swap, and the new sprite must take it over from the item.
    item->setNormalImage(Sprite::create("button_big.png"));
    item->setSelectedImage(Sprite::create("button_big.png"));
    // Still two children: each new image replaced the old one instead of being added beside it.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(item->getContentSize(), Size(140, 80));
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 120);
    EXPECT_EQ(d.findByImage("button.png"), nullptr);
    // Both images now use this file, and the search returns the normal one.
    EXPECT_EQ(d.findByImage("button_big.png"), item->getNormalImage());
    // The images fill the item from its corner, so they scale and move with it.
    EXPECT_EQ(item->getNormalImage()->getBoundingBox(), Rect(0, 0, 140, 80));

    // x 365 lies past the old right edge at 350 but within the new box, 230..370.
    d.tap({300 + 65, 400});  // inside the bigger box only
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, anItemWithAMissingImageHasNoSizeAndCannotBeHit) {
    auto i = MenuItemImage::create("nothing.png", "nothing.png", [this](Ref*) { fired.push_back("x"); });
    // The item is still created. With no picture its size is zero, and even a tap exactly on its
    // position does not hit it.
    ASSERT_TRUE(i);
    EXPECT_EQ(i->getNormalImage(), nullptr);
    EXPECT_EQ(i->getContentSize(), Size());
    i->setPosition({600, 600});
    menu->addChild(i);
    d.tap({600, 600});
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace eng
