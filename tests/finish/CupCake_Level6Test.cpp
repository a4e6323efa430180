// The decorating level: layout on several screen sizes, the entrance, the category buttons and
// their lists, picks (free and locked) with their flights and placements, drags inside the
// boxes, the sprinkle throw and its height caps, the lock badges' poll and the first-close rule.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/settings/Settings.h"
#include "shell/RingAlertExtra.h"
#include "tests/finish/CupCake_Level6Stage.h"

namespace {

using eng::Vec2;
using level6_test::DecoratingStage;
using levels_test::inputOn;

// Each axis is compared on its own, so a failure names the coordinate that is off.
void expectNear(Vec2 got, Vec2 want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Only the tail is compared, since a sprite's file name may carry a folder in front.
bool endsWith(const std::string& s, const std::string& tail) { return s.size() >= tail.size() && s.ends_with(tail); }

class DecoratingLayoutTest : public ::testing::TestWithParam<eng::Size> {};

TEST_P(DecoratingLayoutTest, buildsTheFrostedCupcakePanelButtonsAndEatingNodes) {
    // Frosting 7 instead of the stage's default 4, so an image name that ignored the choice would
    // fail.
    DecoratingStage st(GetParam(), 7);
    // open, not openReady: the layout is read one frame after the scene starts, while the panel
    // and buttons are still near their starting places.
    CupCake_Level6* level = st.open();
    ASSERT_NE(level, nullptr);
    const DesignScale& s = st.s;

    ASSERT_NE(level->cup, nullptr);
    // With the slack written out this is 383 x scaleY: the cup follows the screen's height, while
    // its size and the distances around it use scaleMin.
    expectNear(level->cup->getPosition(), {375 * s.scaleX, 383 * s.scaleMin + st.slack()});
    EXPECT_FLOAT_EQ(level->cup->getScale(), s.scaleMin);
    for (eng::ProgressTimer* layer : level->cupcakeLayers) EXPECT_NE(layer, nullptr);
    ASSERT_NE(level->frosting, nullptr);
    EXPECT_TRUE(endsWith(level->frosting->getFileName(), "frosting7.png"));
    EXPECT_EQ(level->frosting->getPosition(), Vec2(183, 335));
    EXPECT_EQ(level->frosting->getLocalZOrder(), 6);
    // Drawn over the rim: the same z, added after it.
    const auto& children = level->cup->getChildren();
    auto indexOf = [&](const eng::Node* n) {
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == n; }) - children.begin();
    };
    EXPECT_GT(indexOf(level->frosting), indexOf(level->cupcakeRim));

    // The ear sprite exists from the start, hidden, and is already the first entry of decorations.
    // Ear picks only change it, so decorations is never empty and other decorations start at index
    // 1.
    ASSERT_NE(level->earSprite, nullptr);
    EXPECT_FALSE(level->earSprite->isVisible());
    EXPECT_EQ(level->earSprite->getTag(), 2);
    EXPECT_EQ(level->earSprite->getPosition(), Vec2(195, 380));
    ASSERT_EQ(level->decorations.size(), 1u);
    EXPECT_EQ(level->decorations.front(), level->earSprite);
    ASSERT_NE(level->frostingProbe, nullptr);
    EXPECT_FALSE(level->frostingProbe->isVisible());
    EXPECT_FLOAT_EQ(level->frostingProbe->getScale(), 0.9f);

    ASSERT_NE(level->itemPanel, nullptr);
    // The panel waits off the left edge at -600 and slides in to 384.
    expectNear(level->itemPanel->getPosition(), s.xy(-600, 70));
    EXPECT_EQ(level->itemPanel->getLocalZOrder(), 11);
    const eng::Size panel = level->itemPanel->getContentSize();
    ASSERT_NE(level->itemList, nullptr);
    EXPECT_EQ(level->itemList->getParent(), level->itemPanel);
    EXPECT_EQ(level->itemList->getContentSize(), eng::Size(panel.width - 100, panel.height));
    // Ten slots of 100 plus half a slot: 10 x 100 + 50 = 1050.
    EXPECT_EQ(level->itemList->getInnerContainerSize(), eng::Size(1050, panel.height));
    EXPECT_TRUE(level->itemList->isBounceEnabled());
    EXPECT_FALSE(level->itemList->isScrollBarEnabled());

    // The horns' list comes with the level, with badges on the odd tags.
    ASSERT_EQ(level->thumbnails[0].size(), 10u);
    // Two neighbouring thumbnails share the index i / 2, and the badge sits on the first of them.
    // So i = 2, tag 103, carries badge 1, and the free tag 104 maps to the same entry.
    for (int i = 0; i < 10; ++i) {
        eng::Button* t = level->thumbnails[0][i];
        EXPECT_EQ(t->getTag(), 101 + i);
        EXPECT_EQ(t->getPosition(), Vec2(50 + 100.0f * i, 66));
        EXPECT_EQ(t->getContentSize(), eng::Size(100, panel.height));
        EXPECT_EQ(level->lockBadges[i / 2] != nullptr, true);
    }
    // The 18 entries cover all four lists: 0 to 4 horns, 5 to 9 ears, 10 to 14 candies, 15 to 17
    // sprinkles. Entries of a list not yet built stay null.
    for (int i = 5; i < 18; ++i) EXPECT_EQ(level->lockBadges[i], nullptr) << i;
    EXPECT_EQ(level->lockBadges[1]->getParent(), level->thumbnails[0][2]);
    EXPECT_EQ(level->lockBadges[1]->getPosition(), Vec2(45, 30));
    // The badge lies on its button, so it must not take touches, or a tap on a locked item would
    // not reach the thumbnail.
    EXPECT_FALSE(level->lockBadges[1]->isTouchEnabled());
    // The other three lists are built when their button is first pressed, so code that walks the
    // thumbnails must accept empty ones.
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(level->thumbnails[c - 1].empty());

    const char* buttons[] = {"bt_horn.png", "BT_ear.png", "BT_candy.png", "BT_sprinkes.png"};
    // Each button starts 200 units outside its resting place: -115 goes to 85 and 883 to 683.
    // Covered in half a second, that is about 6.7 units a frame at 60 frames a second, hence the
    // tolerance of 7 below.
    const Vec2 starts[] = {{-115, 375}, {-115, 245}, {883, 375}, {883, 245}};
    for (int c = 1; c <= 4; ++c) {
        eng::Button* b = level->categoryButtons[c - 1];
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(endsWith(b->getFileName(), buttons[c - 1]));
        EXPECT_EQ(b->getTag(), c);
        // The entrance has moved them for a frame already.
        EXPECT_NEAR(b->getPositionX(), starts[c - 1].x * s.scaleX, 7 * s.scaleX);
        // The entrance moves sideways only, so the height is exact from the first frame.
        EXPECT_FLOAT_EQ(b->getPositionY(), starts[c - 1].y * s.scaleY);
        EXPECT_GT(b->getNumberOfRunningActions(), 0u);
    }
    ASSERT_NE(level->hintHand1, nullptr);
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(level->hintHand1->getGlobalZOrder(), 2);

    ASSERT_NE(level->captureTexture, nullptr);
    EXPECT_FALSE(level->captureTexture->isVisible());
    EXPECT_EQ(level->captureTexture->getPixelsWide(), static_cast<int>(GetParam().width));
    EXPECT_EQ(level->captureTexture->getPixelsHigh(), static_cast<int>(GetParam().height));
    // One below the panel's 11 and above the cupcake, so the photograph covers the cupcake but not
    // the panel.
    EXPECT_EQ(level->captureTexture->getLocalZOrder(), 10);
    ASSERT_NE(level->biteMask, nullptr);
    EXPECT_EQ(level->biteMask->getBlendFunc(), (eng::BlendFunc{0, 0x0303}));
    EXPECT_EQ(level->biteMask->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(level->biteMask->getScale(), 2 * s.scaleMin);
    // The mask is parked far off the screen until a bite moves it to the tapped point.
    EXPECT_EQ(level->biteMask->getPosition(), Vec2(100000, 100000));
}

// After the entrance everything the player uses lies on the screen.
TEST_P(DecoratingLayoutTest, theEntranceBringsButtonsAndPanelOnScreen) {
    DecoratingStage st(GetParam());
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    const eng::Rect screen(Vec2(), GetParam());
    for (eng::Button* b : level->categoryButtons) EXPECT_TRUE(screen.containsPoint(st.centreOf(b)));
    // Only the first four thumbnails have to be in view; the list scrolls to the rest.
    for (int tag = 101; tag <= 104; ++tag) EXPECT_TRUE(screen.containsPoint(st.centreOf(st.thumb(1, tag)))) << tag;
    EXPECT_TRUE(screen.containsPoint(st.centreOf(level->nextItem)));
    EXPECT_TRUE(screen.containsPoint(st.centreOf(level->replayItem)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecoratingLayoutTest, ::testing::ValuesIn(eng::TestDriver::screenSizes()),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

TEST(DecoratingEntranceTest, buttonsArriveAtHalfASecondAndThePanelLandsAtOneAndAHalfWithInputOn) {
    DecoratingStage st({1024, 768});
    CupCake_Level6* level = st.open();
    ASSERT_NE(level, nullptr);
    // Touches, menu and list are all off while the entrance runs, so nothing can be picked or
    // dragged from a moving panel.
    EXPECT_FALSE(level->touchListener->isEnabled());
    EXPECT_FALSE(level->menu->isEnabled());
    EXPECT_FALSE(level->itemList->isEnabled());
    // Just past the half second the buttons need; the panel is still on its way.
    st.game.stepFor(0.55);
    const float in[] = {85, 85, 683, 683};
    for (int c = 1; c <= 4; ++c)
        EXPECT_NEAR(level->categoryButtons[c - 1]->getPositionX(), in[c - 1] * st.s.scaleX, 0.01);
    EXPECT_EQ(st.played("whoo_came.mp3"), 1);
    // The category buttons work while input is off.
    st.pressCategory(2);
    EXPECT_EQ(level->currentCategory, 2);
    // The press builds the ear list at once, though the list itself is still disabled, so the
    // category buttons are not governed by the input switch.
    EXPECT_EQ(level->thumbnails[1].size(), 10u);
    EXPECT_FALSE(inputOn(level));
    // 0.55 + 0.95 makes the 1.5 s at which the panel lands and input comes on.
    st.game.stepFor(0.95);
    EXPECT_TRUE(inputOn(level));
    expectNear(level->itemPanel->getPosition(), st.s.xy(384, 70));
    EXPECT_TRUE(level->itemList->isEnabled());
}

struct ListCase {
    int category;
    size_t count;
    float w, inner;
};

class CategoryListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(CategoryListTest, aCategoryButtonBuildsItsListOnceAndShowsOnlyIt) {
    const ListCase& c = GetParam();
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    // Every other list built first, so there is something to hide.
    for (int other = 1; other <= 4; ++other) st.pressCategory(other);
    // A copy of the button pointers, taken before the next two presses. If it still equals the
    // level's list afterwards, neither press rebuilt it.
    const std::vector<eng::Button*> built = level->thumbnails[c.category - 1];
    st.game.clearRecords();
    st.pressCategory(c.category);
    // The second press falls on the category already shown: it still clicks, but must change
    // nothing.
    st.pressCategory(c.category);
    EXPECT_EQ(st.played("button.mp3"), 2);
    EXPECT_EQ(level->currentCategory, c.category);
    EXPECT_EQ(level->thumbnails[c.category - 1], built);
    ASSERT_EQ(built.size(), c.count);
    EXPECT_EQ(level->itemList->getInnerContainerSize().width, c.inner);
    for (int cat = 1; cat <= 4; ++cat)
        for (size_t i = 0; i < level->thumbnails[cat - 1].size(); ++i) {
            eng::Button* t = level->thumbnails[cat - 1][i];
            EXPECT_EQ(t->isVisible(), cat == c.category);
            // Hidden thumbnails are disabled too, because lists overlap in the same container and
            // a hidden one must not answer a tap meant for the list on show.
            EXPECT_EQ(t->isEnabled(), cat == c.category);
            if (cat == c.category) {
                EXPECT_EQ(t->getPosition(), Vec2(50 + c.w * i, 66));
                // The tag encodes category and place: the tenth candy is 3 x 100 + 1 + 9 = 310.
                // The callbacks and the badges' item numbers depend on this scheme.
                EXPECT_EQ(t->getTag(), c.category * 100 + 1 + static_cast<int>(i));
            }
        }
    for (bool b : level->listBuilt) EXPECT_TRUE(b);
}

INSTANTIATE_TEST_SUITE_P(Lists, CategoryListTest,
                         ::testing::Values(ListCase{1, 10, 100, 1050}, ListCase{2, 10, 150, 1575},
                                           ListCase{3, 10, 150, 1575}, ListCase{4, 6, 130, 845}),
                         [](const auto& p) { return "category" + std::to_string(p.param.category); });

struct PickCase {
    const char* name;
    int category, tag;
    bool newSprite;  // horns and candies add a sprite; the ears change the one ear sprite
    const char* image;
    Vec2 flightTo;  // (x scaleX, y scaleMin + slackY)
    Vec2 placedAt;
    int z, decorationTag;
};

class PickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickTest, aFreePickFliesToTheCupcakeAndIsPlacedThere) {
    const PickCase& c = GetParam();
    DecoratingStage st({768, 1024});
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    if (c.category != 1) st.pressCategory(c.category);
    // Already 1 before any pick, because the ear sprite is counted.
    const size_t before = level->decorations.size();
    st.game.clearRecords();
    st.tapThumb(c.category, c.tag);
    EXPECT_EQ(st.played("button.mp3"), 1);
    // Input stays off for the whole flight, so a second pick or a drag can't start before the
    // first item is placed.
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(level->itemList->isEnabled());
    // The flying copy is a child of the level and is found there by image; the one that stays is a
    // separate sprite under the cup.
    auto* flight = dynamic_cast<eng::Sprite*>(st.game.findByImage(c.image, level));
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->getParent(), level);
    st.game.stepFor(0.5);
    expectNear(flight->getPosition(), st.s.xMin(c.flightTo.x, c.flightTo.y, st.slack()), 0.5f);
    // Two frames more let the flight's end run: the copy is hidden, the decoration is placed and
    // input comes back.
    st.game.step(2);
    EXPECT_FALSE(flight->isVisible());
    EXPECT_TRUE(inputOn(level));

    // For horns and candies the new sprite is the last entry. For the ears it is the ear sprite
    // itself, since the list holds nothing else here.
    eng::Sprite* placed = level->decorations.back();
    EXPECT_EQ(level->decorations.size(), before + (c.newSprite ? 1 : 0));
    EXPECT_TRUE(endsWith(placed->getFileName(), c.image));
    EXPECT_EQ(placed->getParent(), level->cup);
    EXPECT_EQ(placed->getPosition(), c.placedAt);
    EXPECT_EQ(placed->getLocalZOrder(), c.z);
    EXPECT_EQ(placed->getTag(), c.decorationTag);
    EXPECT_TRUE(placed->isVisible());

    // Picked again: horns and candies stack a second one at the same place; the ear is one sprite.
    st.tapThumb(c.category, c.tag);
    st.game.stepFor(0.6);
    EXPECT_EQ(level->decorations.size(), before + (c.newSprite ? 2 : 0));
    if (c.newSprite) {
        EXPECT_NE(level->decorations.back(), placed);
    }
}

// All four tags are even, the free ones. The two horns differ in image but share target and place,
// so the tag chooses the picture and the category the position.
INSTANTIATE_TEST_SUITE_P(Kinds, PickTest,
                         ::testing::Values(PickCase{"horn", 1, 102, true, "horn2.png", {384, 725}, {186, 520}, 1, 1},
                                           PickCase{"horn4", 1, 104, true, "horn4.png", {384, 725}, {186, 520}, 1, 1},
                                           PickCase{"ears", 2, 202, false, "ear2.png", {384, 595}, {195, 380}, 2, 2},
                                           PickCase{"candy", 3, 302, true, "candy2.png", {367, 578}, {178, 360}, 7, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// Item numbers run through the lists five at a time: 100 + 5 x (category - 1) + (place + 1) / 2.
// Tag 309 is place 9 of category 3, so 100 + 10 + 5 = 115; tag 405 gives 100 + 15 + 3 = 118.
struct LockCase {
    int category, tag, item;
};

class LockedPickTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedPickTest, aLockedItemOpensTheOfferAndIsUsedOnlyWhenTappedAgainAfterTheVideo) {
    const LockCase& c = GetParam();
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    if (c.category != 1) st.pressCategory(c.category);
    const size_t decorations = level->decorations.size();
    eng::Button* t = st.thumb(c.category, c.tag);
    ASSERT_NE(t, nullptr);
    st.game.clearRecords();
    // The callbacks are called directly with the thumbnail, so items such as tag 109 need no
    // scrolling into view. The table follows the category order.
    void (CupCake_Level6::*callbacks[])(eng::Ref*) = {&CupCake_Level6::HornChange, &CupCake_Level6::EarChange,
                                                      &CupCake_Level6::CandyChange, &CupCake_Level6::SprinklesChange};
    (level->*callbacks[c.category - 1])(t);
    EXPECT_EQ(st.played("button.mp3"), 1);
    EXPECT_TRUE(st.game.logged("Tag=" + std::to_string(c.tag)));
    EXPECT_EQ(requestVideoItemIndex.load(), c.item);
    EXPECT_EQ(level->itemNumber, c.item);
    EXPECT_EQ(AlertIndexEx, 52);
    EXPECT_FALSE(inputOn(level));
    auto offers = st.game.findAllOfType<RingAlertExtra>();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.front()->getLocalZOrder(), 101);
    // Both selections still hold their starting value 2: a locked item must not become the
    // selected one.
    EXPECT_EQ(level->selectedHorn, 2);
    EXPECT_EQ(level->selectedSprinkle, 2);
    // Longer than a flight of half a second, so a wrongly started pick would have landed by now.
    st.game.stepFor(0.6);
    EXPECT_EQ(level->decorations.size(), decorations);

    // The video unlocks it: its badge goes on the next frame; a new tap uses it.
    eng::Button* badge = level->lockBadges[c.item - 101];
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    // Writes the setting that a watched video leaves behind. The level polls it every frame, so
    // one step is enough to hide the badge.
    eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, c.item), true);
    st.game.step();
    EXPECT_FALSE(badge->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Items, LockedPickTest,
                         ::testing::Values(LockCase{1, 101, 101}, LockCase{1, 109, 105}, LockCase{2, 203, 107},
                                           LockCase{3, 309, 115}, LockCase{4, 401, 116}, LockCase{4, 405, 118}),
                         [](const auto& p) { return "tag" + std::to_string(p.param.tag); });

TEST(LockedPickTest, anUnlockedOddItemIsPickedLikeAFreeOne) {
    DecoratingStage st;
    st.game.launch();
    // Item 103 is the third horn badge, index 2, on tag 105. It is unlocked before the level
    // opens, so no offer may appear for it.
    eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, 103), true);
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->lockBadges[2]->isVisible());
    EXPECT_TRUE(level->lockBadges[0]->isVisible());
    level->HornChange(st.thumb(1, 105));
    // The selection is the tag's place in its list: 105 - 100 = 5.
    EXPECT_EQ(level->selectedHorn, 5);
    EXPECT_TRUE(st.game.findAllOfType<RingAlertExtra>().empty());
}

TEST(LockBadgePollTest, badgesOfAListAreBuiltWithItAndPolledFromThen) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, 112), true);
    st.game.step();
    // The setting is already on, but the candy list has no badges yet, so the poll has to pass
    // over null entries.
    EXPECT_EQ(level->lockBadges[112 - 101], nullptr);
    st.pressCategory(3);
    st.game.step();
    ASSERT_NE(level->lockBadges[112 - 101], nullptr);
    EXPECT_FALSE(level->lockBadges[112 - 101]->isVisible());
    EXPECT_TRUE(level->lockBadges[111 - 101]->isVisible());
    // Item 112 is the second candy badge: 100 + 10 + (3 + 1) / 2 = 112, which puts it on tag 303.
    EXPECT_EQ(level->lockBadges[112 - 101]->getParent(), st.thumb(3, 303));
    EXPECT_EQ(level->lockBadges[112 - 101]->getPosition(), Vec2(55, 30));
}

TEST(DragTest, aDecorationFollowsTheFingerInsideItsBoxAndWaitsAtTheEdge) {
    DecoratingStage st({1024, 768});
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    st.pick(1, 102);
    eng::Sprite* horn = level->decorations.back();
    st.game.touchDown(st.onCup({186, 520}));
    // The dragged decoration is kept as an index into decorations, and the horn just picked is the
    // last entry.
    EXPECT_EQ(level->draggedDecoration, static_cast<int>(level->decorations.size()) - 1);
    st.game.touchMove(st.onCup({100, 400}));
    expectNear(horn->getPosition(), {100, 400}, 0.05f);
    st.game.touchMove(st.onCup({60, 400}));  // left of the horn box (73)
    // A move outside the box is dropped, not clamped: the horn stays at 100 and does not slide on
    // to the edge at 73.
    expectNear(horn->getPosition(), {100, 400}, 0.05f);
    // The drag survives leaving the box, so the horn jumps to the finger as soon as it is back
    // inside.
    st.game.touchMove(st.onCup({290, 575}));
    expectNear(horn->getPosition(), {290, 575}, 0.05f);
    st.game.touchUp(st.onCup({290, 575}));
    // -1 means nothing is dragged, and the move that follows must leave the horn alone.
    EXPECT_EQ(level->draggedDecoration, -1);
    st.game.touchMove(st.onCup({200, 500}));
    expectNear(horn->getPosition(), {290, 575}, 0.05f);
}

TEST(DragTest, theHiddenEarSpriteCanBeDraggedAndShowsWhereItWasLeft) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    st.game.touchDown(st.onCup({195, 380}));
    // Index 0 is the ear sprite, which can be grabbed although it is invisible: the hit check does
    // not look at visibility.
    EXPECT_EQ(level->draggedDecoration, 0);
    st.game.touchMove(st.onCup({240, 300}));
    st.game.touchMove(st.onCup({260, 300}));  // right of the ear box (252)
    st.game.touchUp(st.onCup({260, 300}));
    expectNear(level->earSprite->getPosition(), {240, 300}, 0.05f);
    EXPECT_FALSE(level->earSprite->isVisible());
    // The pick changes the sprite's image and shows it, but does not put it back to its starting
    // point of 195, 380.
    st.pick(2, 202);
    EXPECT_TRUE(level->earSprite->isVisible());
    EXPECT_TRUE(endsWith(level->earSprite->getFileName(), "ear2.png"));
    expectNear(level->earSprite->getPosition(), {240, 300}, 0.05f);
}

TEST(SprinklePickTest, aFreeSprinkleIsSelectedAndTheHintPointsAtTheCupcakeForThreeSeconds) {
    DecoratingStage st({1024, 768});
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    st.pressCategory(4);
    st.tapThumb(4, 402);
    EXPECT_EQ(level->selectedSprinkle, 2);
    EXPECT_EQ(level->currentCategory, 4);
    // A sprinkle is only selected and nothing flies, so input never goes off.
    EXPECT_TRUE(inputOn(level));
    eng::Sprite* hand = level->hintHand1;
    EXPECT_TRUE(hand->isVisible());
    // The hand's x is scaled by scaleMin, while the cup's uses scaleX, so on a wide screen the two
    // don't line up by the same factor.
    EXPECT_NEAR(hand->getPositionX(), 375 * st.s.scaleMin, 0.01);
    EXPECT_NEAR(hand->getPositionY(), 505 * st.s.scaleMin + st.slack(), 10.01);
    st.game.stepFor(3.05);
    EXPECT_FALSE(hand->isVisible());
    level->SprinklesChange(st.thumb(4, 404));
    EXPECT_EQ(level->selectedSprinkle, 4);
}

// The sprinkle area's touch, at a height in the cup.
Vec2 throwPoint(const DecoratingStage& st, float cupY) { return st.onCup({180, cupY}); }

TEST(SprinkleThrowTest, thirteenPiecesOfTheSelectedKindSpreadAroundTheFrostingAndFall) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    // Kind 2 is the starting selection, so a throw works before any thumbnail is tapped.
    st.pressCategory(4);  // no sprinkle picked: kind 2
    st.game.clearRecords();
    const float cy = 330;
    // Only the touch down is sent: the pieces appear then, not on release.
    st.game.touchDown(st.onCup({40, cy}));  // far left of the frosting: the burst still centres on it
    ASSERT_EQ(level->sprinklePieces.size(), 13u);
    EXPECT_EQ(st.played("decoration_tap.mp3"), 1);
    // Input is off while the pieces fall, so bursts can't overlap.
    EXPECT_FALSE(inputOn(level));
    const float fx = level->frosting->getPositionX();
    // The four pictures are used in turn: pieces 0, 4, 8 and 12 take the plain name, pieces 1, 5
    // and 9 the one ending in _1.
    const char* suffix[] = {".png", "_1.png", "_2.png", "_3.png"};
    // Per piece: s is the side, a the nearest distance from the frosting's x, m the width of the
    // random spread and d the drop below the touch. Piece 2 starts 70 to 99 left of the frosting
    // (70 + 30 - 1) at height 330 - 25 = 305.
    const int s[] = {-1, -1, -1, -1, -1, -1, 0, 1, 1, 1, 1, 1, 1};
    const float m[] = {25, 25, 30, 20, 20, 15, 1, 15, 20, 20, 30, 25, 25};
    const float a[] = {100, 90, 70, 55, 30, 10, 0, 10, 30, 55, 70, 90, 100};
    const float d[] = {20, 0, 25, 0, 15, 10, 0, 25, 0, 10, 15, 20, 0};
    std::vector<Vec2> start;
    for (int i = 0; i < 13; ++i) {
        eng::Sprite* p = level->sprinklePieces[i];
        EXPECT_TRUE(endsWith(p->getFileName(), std::string("screen6_sprinkles2") + suffix[i % 4])) << i;
        EXPECT_EQ(p->getParent(), level->cup);
        EXPECT_EQ(p->getLocalZOrder(), 7);
        EXPECT_EQ(p->getGlobalZOrder(), 1);
        EXPECT_FLOAT_EQ(p->getScale(), 0.85f);
        EXPECT_GE(p->getRotation(), 1);
        EXPECT_LE(p->getRotation(), 360);
        start.push_back(p->getPosition());
    }
    st.game.stepFor(0.01);  // the pieces' first frame of fall has not moved them far
    for (int i = 0; i < 13; ++i) {
        // Multiplying by the side turns left-hand offsets positive, so one range check serves both
        // halves; the middle piece has side 0 and is compared with the centre directly.
        const float off = (start[i].x - fx) * (s[i] == 0 ? 1 : s[i]);
        if (s[i] == 0) {
            EXPECT_NEAR(start[i].x, fx, 0.01);
        } else {
            EXPECT_GE(off, a[i] - 0.01) << i;
            EXPECT_LE(off, a[i] + m[i] - 1 + 0.01) << i;
        }
        EXPECT_NEAR(start[i].y, cy - d[i], 5) << i;  // at most a frame of fall
    }
    st.game.stepFor(0.6);
    EXPECT_TRUE(inputOn(level));
    // Each has fallen or stopped on the frosting probe; none still moves.
    for (int i = 0; i < 13; ++i) {
        eng::Sprite* p = level->sprinklePieces[i];
        EXPECT_EQ(p->getNumberOfRunningActions(), 0u) << i;
        EXPECT_LT(p->getPositionY(), start[i].y) << i;
        // The fall is straight down, so x is exactly what it was at the start.
        EXPECT_EQ(p->getPositionX(), start[i].x);
    }
}

TEST(SprinkleThrowTest, piecesThatReachTheFrostingProbeStopThere) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    st.pressCategory(4);
    st.game.touchDown(throwPoint(st, 250));  // just above the probe: every piece falls into it
    st.game.touchUp(throwPoint(st, 250));
    st.game.stepFor(0.7);
    // Pieces stop when they meet this hidden box, so it decides where a burst comes to rest.
    const eng::Rect probe = level->frostingProbe->getBoundingBox();
    int stoppedOnProbe = 0;
    for (eng::Sprite* p : level->sprinklePieces) {
        EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
        if (p->getBoundingBox().intersectsRect(probe)) ++stoppedOnProbe;
        // Stopped early: above the probe's bottom, though every fall would end lower.
        EXPECT_GT(p->getPositionY(), probe.getMinY() - 20);
    }
    // Counted instead of asserted per piece, so a failure tells how many got past the probe.
    EXPECT_EQ(stoppedOnProbe, 13);
}

struct CapCase {
    int frost;
    float cap;
};

class HeightCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(HeightCapTest, aThrowStartsOnlyBetween230AndTheFrostingsCap) {
    const CapCase& c = GetParam();
    DecoratingStage st({768, 1024}, c.frost);
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    st.pressCategory(4);
    // Picks kind 4 through its callback, so the image name at the end also proves that the
    // selection is used by the throw.
    level->SprinklesChange(st.thumb(4, 404));
    // Half a unit outside each limit. For frosting 3 that is 229.5 and 435.5, both refused, while
    // 434.5 below is accepted.
    for (float y : {229.5f, c.cap + 0.5f}) {
        // Shown by hand before each tap, so its going away proves that the touch reached the
        // sprinkle area and only the height refused it.
        level->hintHand1->setVisible(true);
        st.game.tap(throwPoint(st, y));
        EXPECT_TRUE(level->sprinklePieces.empty()) << y;
        EXPECT_FALSE(level->hintHand1->isVisible()) << "inside the sprinkle area: the hint goes";
    }
    st.game.tap(throwPoint(st, c.cap - 0.5f));
    EXPECT_EQ(level->sprinklePieces.size(), 13u);
    EXPECT_TRUE(endsWith(level->sprinklePieces[0]->getFileName(), "screen6_sprinkles4.png"));
}

// The cap depends on the frosting: 400 for 1 and 10, 435 for 3 and 5, 430 for 9.
INSTANTIATE_TEST_SUITE_P(Frostings, HeightCapTest,
                         ::testing::Values(CapCase{1, 400}, CapCase{3, 435}, CapCase{5, 435}, CapCase{9, 430},
                                           CapCase{10, 400}),
                         [](const auto& p) { return "frosting" + std::to_string(p.param.frost); });

TEST(SprinkleThrowTest, outsideTheAreaOrInAnotherCategoryNothingIsThrown) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    // Another category: the hint goes, nothing is thrown.
    level->hintHand1->setVisible(true);
    // Height 300 would be valid for a throw, so the category alone prevents it here.
    st.game.tap(throwPoint(st, 300));
    EXPECT_FALSE(level->hintHand1->isVisible());
    // With the sprinkles open, the category can no longer be the reason that nothing is thrown.
    st.pressCategory(4);
    // Outside the sprinkle area (left of 140 scaleMin): the hint stays.
    level->hintHand1->setVisible(true);
    st.game.tap({130 * st.s.scaleMin, 500 * st.s.scaleMin + st.slack()});
    EXPECT_TRUE(level->hintHand1->isVisible());
    EXPECT_TRUE(level->sprinklePieces.empty());
}

TEST(FirstCloseTest, theFirstCloseOfAVisitLeavesTouchesOffUntilTheNextFlightOrClose) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    // A signal no pop-up of this scene raised counts as the first close too.
    level->TouchStatus(false);
    RingIndex = 20;
    st.game.step();
    // The level resets the signal after handling it, so one close is counted once.
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(level->firstCloseSeen);
    // After the first close the menu and the list work again, but the touch listener stays off, so
    // neither drags nor throws are possible.
    EXPECT_FALSE(st.touchOn());
    EXPECT_TRUE(level->menu->isEnabled());
    EXPECT_TRUE(level->itemList->isEnabled());
    // A free sprinkle pick does not bring touches back ...
    st.pressCategory(4);
    // Selecting a sprinkle has no flight, and it is a flight's end that switches touches on again.
    level->SprinklesChange(st.thumb(4, 402));
    st.game.step();
    EXPECT_FALSE(st.touchOn());
    // ... the end of a flight does.
    st.pick(1, 102);
    EXPECT_TRUE(st.touchOn());
    // Later closes give everything back.
    level->TouchStatus(false);
    RingIndex = 20;
    st.game.step();
    EXPECT_TRUE(inputOn(level));
}

TEST(FirstCloseTest, closingTheFirstVideoOfferGivesBackTheMenuAndListOnly) {
    DecoratingStage st;
    CupCake_Level6* level = st.openReady();
    ASSERT_NE(level, nullptr);
    // Tag 101 is locked, so the tap opens the offer: the same rule as above, now driven by a real
    // pop-up.
    st.tapThumb(1, 101);
    auto offers = st.game.findAllOfType<RingAlertExtra>();
    ASSERT_EQ(offers.size(), 1u);
    st.game.tap(st.centreOf(offers.front()->closeButton));
    // Gives the pop-up time to go away and its close signal time to be handled.
    st.game.stepFor(0.4);
    EXPECT_TRUE(st.game.findAllOfType<RingAlertExtra>().empty());
    EXPECT_TRUE(level->menu->isEnabled());
    EXPECT_TRUE(level->itemList->isEnabled());
    EXPECT_FALSE(st.touchOn());
    // The second offer's close gives touches back.
    st.tapThumb(1, 103);
    st.game.tap(st.centreOf(st.game.findAllOfType<RingAlertExtra>().front()->closeButton));
    st.game.stepFor(0.4);
    // The first-close exception is used up, so this time touches return together with the menu and
    // the list.
    EXPECT_TRUE(inputOn(level));
}

}  // namespace
