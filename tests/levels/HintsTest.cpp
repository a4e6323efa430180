/*
 * Checks the hints and rewards that a level gives the player: the hint hands, the swinging arrow,
 * the praise voices, a throttled sound and the celebration particles. A small made-up level with
 * one tool gives the hand tests known positions, while real levels serve the other tests. The
 * tests call the level's methods directly, let game time pass where timing matters, and read back
 * the nodes and the recorded audio. Random picks are made predictable by seeding, drawing the
 * expected values, then seeding again with the same number before the level draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/system/SystemServices.h"
#include "finish/CupCake_Level6.h"
#include "levels/CupCake_Level1.h"
#include "levels/CupCake_Level3.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;

// A level with one tool and the two hint hands, as a level's addSprites builds them.
constexpr level::LevelSetup kHintRow = [] {
    // Everything but the name and the first step comes from the first level's setup. With no first
    // step, input stays off until the test itself calls HandIndication.
    level::LevelSetup row = level::kLevel1;
    row.name = "HintLevel";
    row.firstStep = level::FirstStep::None;
    return row;
}();
constexpr Vec2 kToolAt{600, 308};
// This differs from the place where addSprites puts the first hand, (384, 842), so a hand found
// here has really been moved by HandIndication.
constexpr Vec2 kHandSpot{589, 526};

class HintLevel : public LevelScene<HintLevel> {
public:
    HintLevel() : LevelScene(kHintRow) {}
    eng::Sprite* tool = nullptr;

protected:
    void addSprites() override {
        auto t = eng::Sprite::create("scene1_floor.png");
        t->setPosition(kToolAt.x * scaleX, kToolAt.y * scaleY);
        // The tag marks whether the tool is armed: it starts at 9 and HandIndication turns it to
        // 10.
        t->setTag(9);
        addChild(t);
        // A plain pointer is enough, because the level holds the sprite as its child after t goes
        // out of scope.
        tool = t.get();
        hintHand1 = addHintHand({384, 842}, 210, 11);
        hintHand2 = addHintHand({208, 521}, 210, 10);
        // The second hand bobs from the start although it is hidden, so a pick-up only has to show
        // it.
        runHandBob(hintHand2);
    }
    // Pairs the tool to arm with the place for the hand, already scaled to the screen.
    HintTarget currentHintTarget() override { return {tool, {kHandSpot.x * scaleX, kHandSpot.y * scaleY}}; }
};

class HintsTest : public ::testing::TestWithParam<eng::Size> {
protected:
    // The scale comes from the test's own parameter and not from the level, so the expected
    // positions are worked out independently.
    HintsTest() : game({GetParam()}), s(DesignScale::fromVisibleSize(GetParam())) {}
    template <class Level>
    Level* run() {
        game.runScene(Level::createScene());
        return game.findOfType<Level>();
    }
    GameDriver game;
    DesignScale s;
};

TEST_P(HintsTest, handIndicationArmsAtOnceAndGivesTouchBack0_3sLater) {
    HintLevel* level = run<HintLevel>();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(levels_test::inputOn(level));
    ASSERT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(level->hintHand1->getLocalZOrder(), 11);
    EXPECT_EQ(level->hintHand2->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(level->hintHand1->getRotation(), 210);
    level->HandIndication();
    EXPECT_EQ(level->tool->getTag(), 10);
    EXPECT_TRUE(level->hintHand1->isVisible());
    EXPECT_EQ(level->hintHand1->getPosition(), Vec2(kHandSpot.x * s.scaleX, kHandSpot.y * s.scaleY));
    // Touch returns after 0.3 s, so it is checked shortly before, at 0.28 s, and shortly after, at
    // 0.33 s.
    game.stepFor(0.28);
    EXPECT_FALSE(level->touchListener->isEnabled());
    game.stepFor(0.05);
    EXPECT_TRUE(levels_test::inputOn(level));
    // Brings the total to 0.7 s, the end of the first half of the bob, when the hand is 20 design
    // units above its spot. Another 0.7 s brings it back down.
    game.stepFor(0.7 - 0.33);
    EXPECT_NEAR(level->hintHand1->getPositionY(), (kHandSpot.y + 20) * s.scaleY, 0.6 * s.scaleY);
    game.stepFor(0.7);
    EXPECT_NEAR(level->hintHand1->getPositionY(), kHandSpot.y * s.scaleY, 0.6 * s.scaleY);
}

TEST_P(HintsTest, theSecondHandBobsFromTheStartAndPickUpSwapsTheHands) {
    HintLevel* level = run<HintLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_GT(level->hintHand2->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(level->hintHand2->isVisible());
    level->HandIndication();
    game.stepFor(0.5);
    game.clearRecords();
    // A pick-up must also stop the first hand's action and not just hide it; otherwise the next
    // HandIndication would add a second bob on top.
    level->ToolTapCommon();
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(level->hintHand1->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->hintHand2->isVisible());
    EXPECT_EQ(level->draggingFlag, 1);
    // A release re-arms: a fresh bob from the spot, not one stacked on the old one.
    level->HandIndication();
    EXPECT_EQ(level->hintHand1->getNumberOfRunningActions(), 1u);
}

TEST_P(HintsTest, aStepWithNoToolOnlyGivesTouchBack) {
    auto* level = run<CupCake_Level1>();  // no play yet: no tool, no hands
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(levels_test::inputOn(level));
    // With no tool to arm and no hand to show, the call must still switch touch back on after its
    // delay, or the level would stay locked.
    level->HandIndication();
    game.stepFor(0.32);
    EXPECT_TRUE(levels_test::inputOn(level));
}

struct SwingCase {
    friend void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    LevelFrame* (*make)(GameDriver&);
    // The swing to each side in design units, and the seconds that one leg from centre to side
    // takes.
    float a, t;
};

template <class Level>
LevelFrame* runLevel(GameDriver& game) {
    game.runScene(Level::createScene());
    return game.findOfType<Level>();
}

class ArrowMoveTest : public ::testing::TestWithParam<std::tuple<SwingCase, eng::Size>> {};

TEST_P(ArrowMoveTest, typeOneSwingsByTheLevelsWidthAndTypeTwoBobsByAnUnscaledTen) {
    const SwingCase& c = std::get<0>(GetParam());
    GameDriver game({std::get<1>(GetParam())});
    const DesignScale s = DesignScale::fromVisibleSize(std::get<1>(GetParam()));
    LevelFrame* level = c.make(game);
    ASSERT_NE(level, nullptr);
    auto arrow = eng::Sprite::create("Indication_Hand.png");
    arrow->setVisible(false);
    level->addChild(arrow);
    const Vec2 p{300 * s.scaleX, 400 * s.scaleY};

    level->ArrowMove(arrow, p, 45, 1);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getRotation(), 45);
    const float a = c.a * s.scaleX;
    // Allows one and a half frames of travel at 60 frames a second. For 150 units in 0.4 s at
    // scale 1, a leg has 24 frames of 6.25 units, so the tolerance is about 9.4.
    const float tol = a / (c.t * 60) * 1.5f;
    // From 300 with a swing of 150 at scale 1, the legs end at 150, 300, 450, 300 and 150. The
    // fifth leg shows that the swing repeats.
    const float xs[] = {p.x - a, p.x, p.x + a, p.x, p.x - a};
    for (int leg = 0; leg < 5; ++leg) {
        game.stepFor(c.t);
        EXPECT_NEAR(arrow->getPositionX(), xs[leg], tol) << "leg " << leg;
        EXPECT_FLOAT_EQ(arrow->getPositionY(), p.y);
    }

    // The same arrow is used while its sideways swing is still running. The new call must put it
    // back on p at once, and the old swing must not go on.
    level->ArrowMove(arrow, p, 0, 2);
    EXPECT_EQ(arrow->getPosition(), p);
    // The cycle has three legs: down 10, back to the middle, up 10. The next cycle then goes from
    // +10 to -10 within a single leg. The 10 is not multiplied by the scale, so it is the same on
    // both screens.
    const float ys[] = {p.y - 10, p.y, p.y + 10, p.y - 10, p.y, p.y + 10};
    for (int leg = 0; leg < 6; ++leg) {
        game.stepFor(0.2);
        EXPECT_NEAR(arrow->getPositionY(), ys[leg], 2.5f) << "leg " << leg;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ArrowMoveTest,
    ::testing::Combine(::testing::Values(SwingCase{"CupCake_Level3", &runLevel<CupCake_Level3>, 150, 0.4f},
                                         SwingCase{"CupCake_Level6", &runLevel<CupCake_Level6>, 60, 0.3f}),
                       ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_" + levels_test::sizeName(std::get<1>(p.param));
    });

// The order matters, because the random number's remainder is used as the index. The spellings
// must match the recorded file names exactly.
const char* const kPraise[] = {"awesome.mp3",    "fabuslous.mp3",    "fantastic.mp3",
                               "have_so_much_funn.mp3", "impressive.mp3", "nicework.mp3",
                               "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3"};

TEST_P(HintsTest, praisePicksEachTimeOneOfTheNineVoicesByTheRandomNumberModuloNine) {
    auto* level = run<CupCake_Level1>();
    ASSERT_NE(level, nullptr);
    eng::seedRandom(2024);
    std::vector<std::string> expected;
    // Both runs stay in step only if onFeedBackSound draws exactly one random number per call; an
    // extra draw would shift all the later voices.
    for (int i = 0; i < 40; ++i) expected.push_back(kPraise[eng::random32() % 9]);
    eng::seedRandom(2024);
    game.clearRecords();
    for (int i = 0; i < 40; ++i) level->onFeedBackSound();
    EXPECT_EQ(game.effectsPlayed(), expected);
    // Guards the test itself: a seed that gave the same few voices over and over would prove
    // little.
    EXPECT_GT(std::set<std::string>(expected.begin(), expected.end()).size(), 4u);
    for (const auto& r : game.audio().records()) {
        EXPECT_FALSE(r.loop);
        EXPECT_EQ(r.pitch, 1);
        EXPECT_EQ(r.pan, 0);
        EXPECT_EQ(r.gain, 1);
    }
}

TEST_P(HintsTest, theThrottledSoundIsBusyFor0_2sAfterEachPlay) {
    auto* level = run<CupCake_Level3>();
    ASSERT_NE(level, nullptr);
    game.clearRecords();
    level->soapSound(1);
    EXPECT_EQ(level->soundBusyFlag, 1);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"drop2.mp3"});
    EXPECT_FALSE(game.audio().records().front().loop);
    // The flag is looked at on both sides of the 0.2 s limit, at 0.18 s and at 0.23 s.
    game.stepFor(0.18);
    EXPECT_EQ(level->soundBusyFlag, 1);
    game.stepFor(0.05);
    EXPECT_EQ(level->soundBusyFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HintsTest, ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

// Celebration particles: each kind of each variant, its sound, its files and where they go.
bool sameConfig(const eng::ParticleConfig& a, const eng::ParticleConfig& b) {
    // Compares only a few settings, so the files searched must differ in at least one of them to
    // be told apart. Exact equality of the floats works because both sides were read from the same
    // kind of file.
    return a.maxParticles == b.maxParticles && a.duration == b.duration && a.startColor.r == b.startColor.r &&
           a.startColor.g == b.startColor.g && a.startColor.b == b.startColor.b && a.finishColor.r == b.finishColor.r &&
           a.textureFileName == b.textureFileName && a.speed == b.speed;
}

// The packaged file a running system was made from, among `candidates`; empty when none.
std::string fileOf(const eng::ParticleSystem* system, const std::vector<std::string>& candidates) {
    // The first match wins, so the order of the candidates would decide between two files with
    // equal settings. A file that gives no system is skipped.
    for (const auto& f : candidates) {
        auto ref = eng::ParticleSystem::create(f);
        if (ref && sameConfig(ref->getConfig(), system->getConfig())) return f;
    }
    return {};
}

const std::vector<std::string> kAllFiles = {"success.plist",    "successParticles.plist", "successSparkle_small.plist",
                                            "fallvanilla.plist", "fW_0.plist", "fW_1.plist", "fW_2.plist",
                                            "fW_3.plist",       "fW_4.plist"};

struct ParticleCase {
    friend void PrintTo(const ParticleCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    LevelFrame* (*make)(GameDriver&);
    int kind;
    // Compared in the order in which the systems are found. The decorating case is the exception:
    // its five names are the possible picks, of which one appears.
    std::vector<std::string> files;  // on the node, or on the background for fireworks
    bool onBackground;
    const char* sound;
    bool loop;
    bool praise;
    // Whether this effect itself brings up the Next button. The decorating level shows that button
    // in any case.
    bool showsNext;
};

class DelayParticleTest : public ::testing::TestWithParam<ParticleCase> {};

TEST_P(DelayParticleTest, eachKindMakesItsEffectWhereItBelongs) {
    const ParticleCase& c = GetParam();
    GameDriver game;
    LevelFrame* level = c.make(game);
    ASSERT_NE(level, nullptr);
    auto node = eng::Sprite::create("scene1_bowl_front.png");
    level->addChild(node);
    // The falling-drops effect takes its texture from the level's dropTexture, so a hidden sprite
    // with a known texture is put there for the check below.
    auto drop = eng::Sprite::create("dot3.png");
    drop->setVisible(false);
    level->addChild(drop);
    level->dropTexture = drop.get();
    game.clearRecords();

    level->DelayParticle(c.kind, node.get(), {30, 40});

    // Fireworks hang on the level's background, the other effects on the node passed in. Looking
    // only under the right holder makes an effect attached elsewhere fail the test.
    eng::Node* holder = c.onBackground ? static_cast<eng::Node*>(level->background) : node.get();
    auto systems = game.findAllOfType<eng::ParticleSystem>(holder);
    std::vector<std::string> files;
    for (auto* sys : systems) files.push_back(fileOf(sys, kAllFiles));
    if (c.kind == 2 && c.files.size() == 5) {
        // The decorating level picks one of its five fireworks at random.
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_NE(std::find(c.files.begin(), c.files.end(), files.front()), c.files.end()) << files.front();
    } else {
        EXPECT_EQ(files, c.files);
    }
    for (auto* sys : systems) {
        if (c.onBackground) {
            // Global order 1 draws the fireworks after all nodes that have the default 0, wherever
            // they stand in the tree.
            EXPECT_EQ(sys->getGlobalZOrder(), 1);
        } else {
            EXPECT_EQ(sys->getPosition(), Vec2(30, 40));
        }
    }
    if (c.onBackground) {
        // The quarter points of a 768 by 1024 screen: 192 and 576 across, 256 and 768 up. The
        // upper pair comes first.
        const Vec2 at[] = {{192, 768}, {576, 768}, {192, 256}, {576, 256}};
        for (size_t i = 0; i < systems.size(); ++i) EXPECT_EQ(systems[i]->getPosition(), at[i]);
    }
    if (c.kind == 5 && !systems.empty()) {
        EXPECT_FLOAT_EQ(systems.front()->getRotation(), 65);
        EXPECT_EQ(systems.front()->getGlobalZOrder(), 1);
        // The texture is replaced by the drop's, yet the system is still recognised by its file,
        // since fileOf compares the loaded settings and not the texture in use.
        EXPECT_EQ(systems.front()->getTexture(), drop->getTexture());
    }

    const auto played = game.effectsPlayed();
    // Must be fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), c.sound);
    EXPECT_EQ(game.audio().records().front().loop, c.loop);
    // Praise adds exactly one sound after the effect's own, so the voice is looked for at the end
    // of the list.
    EXPECT_EQ(played.size(), c.praise ? 2u : 1u);
    if (c.praise) {
        EXPECT_NE(std::find(std::begin(kPraise), std::end(kPraise), played.back()), std::end(kPraise));
    }
    EXPECT_EQ(level->nextItem->isVisible(), c.showsNext || level->setup.menuKind == level::MenuKind::Decorating);
    EXPECT_EQ(level->nextItem->isEnabled(), c.showsNext || level->setup.menuKind == level::MenuKind::Decorating);
}

// Listed in the order of the four positions checked above, so the first file belongs to the upper
// left.
const std::vector<std::string> kFireworks = {"fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist"};

INSTANTIATE_TEST_SUITE_P(
    Kinds, DelayParticleTest,
    ::testing::Values(
        ParticleCase{"A1", &runLevel<CupCake_Level1>, 1, {"success.plist"}, false, "particle.mp3", false, true, false},
        ParticleCase{"A2", &runLevel<CupCake_Level1>, 2, {"successSparkle_small.plist"}, false, "particle.mp3", false, false, true},
        ParticleCase{"A3", &runLevel<CupCake_Level1>, 3, kFireworks, true, "particle.mp3", false, false, false},
        ParticleCase{"B1", &runLevel<CupCake_Level3>, 1, {"successParticles.plist"}, false, "particle.mp3", false, true, false},
        ParticleCase{"B2", &runLevel<CupCake_Level3>, 2, {"successSparkle_small.plist"}, false, "particle.mp3", false, false, true},
        ParticleCase{"B5", &runLevel<CupCake_Level3>, 5, {"fallvanilla.plist"}, false, "drop2.mp3", true, false, false},
        ParticleCase{"C2", &runLevel<CupCake_Level6>, 2, {"fW_0.plist", "fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist"},
                     false, "particle.mp3", false, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Complements the table case, which accepts any of the five files: here the seed fixes which one
// must appear.
TEST(DelayParticleRandomTest, theDecoratingLevelsFireworkFollowsTheRandomNumberModuloFive) {
    GameDriver game;
    LevelFrame* level = runLevel<CupCake_Level6>(game);
    ASSERT_NE(level, nullptr);
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        eng::seedRandom(seed);
        const std::string expected = "fW_" + std::to_string(eng::random32() % 5) + ".plist";
        eng::seedRandom(seed);
        // A fresh node for each seed keeps earlier fireworks out of the search, so exactly one
        // system is found.
        auto node = eng::Node::create();
        level->addChild(node);
        level->DelayParticle(2, node.get(), {0, 0});
        auto systems = game.findAllOfType<eng::ParticleSystem>(node.get());
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_EQ(fileOf(systems.front(), kAllFiles), expected);
        seen.insert(expected);
    }
    // At least two different files must have come up, or a level that ignored the random number
    // could pass.
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
