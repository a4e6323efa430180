/*
 * Plays the bowl level in a simulated game and checks its layout, timing, sounds and touch
 * handling on several screen sizes. A helper owns the game driver, opens the level and offers a
 * player's moves: wait for a tool, drag it to the drop zone, play on to a given step. The level's
 * step counter leads the tests: a tool can be taken once its tag is 10 and input is on, a drop
 * sets the tag back to 9, and the counter moves on when the ingredient has landed. A drag
 * therefore has to follow a wait for the armed state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TransitionScene.h"
#include "engine/texture/TextureCache.h"
#include "levels/CupCake_Level1.h"
#include "levels/CupCake_Level2.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

using Slot = eng::Sprite* CupCake_Level1::*;
using L = CupCake_Level1;

// The tests accept whichever of these the level plays. Names are compared letter for letter, so
// the spellings here have to stay exactly those of the files the game asks for.
const std::vector<std::string> kPraise = {"awesome.mp3",    "fabuslous.mp3",    "fantastic.mp3",
                                          "have_so_much_funn.mp3", "impressive.mp3", "nicework.mp3",
                                          "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3"};

bool isPraise(const std::string& file) { return std::find(kPraise.begin(), kPraise.end(), file) != kPraise.end(); }

// The bowl level opened straight after launch, on one screen size.
class BowlLevel {
public:
    // The scale comes from the same size the driver gets, so design coordinates in the tests land
    // where the level puts its nodes. The level is looked up last, once its scene runs. The
    // pointer stays null when no such level is found, which is why the tests check it before use.
    explicit BowlLevel(eng::Size size) : game({size}), s(DesignScale::fromVisibleSize(size)) {
        game.launch();
        game.runScene(CupCake_Level1::createScene());
        level = game.findOfType<CupCake_Level1>();
    }

    double now() const { return eng::Director::getInstance()->getTotalTime(); }
    // Each axis has its own factor: xy(208, 298) is (208 * scaleX, 298 * scaleY), so the expected
    // spots stretch with the shape of the screen.
    Vec2 xy(float x, float y) const { return {x * s.scaleX, y * s.scaleY}; }
    Vec2 centre(const eng::Node* n) const { return centreOf(game, n); }

    // The tool the player takes in `step` (egg 1 for the eggs) and the one that gets armed.
    eng::Sprite* toolOf(int step) const {
        // Steps 2, 3 and 5 pour sugar, soda and vanilla out of the same ingredient bowl, so they
        // share the default branch. A step outside 1 to 7 ends up there too.
        switch (step) {
            case 1: return level->flourBag;
            case 4: return level->plate;
            case 6: return level->egg1;
            case 7: return level->jug;
            default: return level->ingredientBowl;
        }
    }
    // In step 6 the eggs are what the player drags, but the tag that arms them sits on the plate
    // beneath, so waiting on an egg's own tag would not work.
    eng::Sprite* armedIn(int step) const { return step == 6 ? level->plate : toolOf(step); }

    // Tag and input are both needed, because a tool that slides in is armed 0.3 s before touch
    // comes back. Returns false when the time runs out.
    bool waitArmed(int step, double maxSeconds = 10) {
        eng::Sprite* armed = armedIn(step);
        return game.stepUntil([&] { return armed->getTag() == 10 && inputOn(level); }, maxSeconds);
    }
    // Drags `tool` towards the drop zone; returns the time it went in (or -1 if it did not).
    double dropOnBowl(eng::Node* tool) {
        // Both centres are read before the touch, since the tool moves with the finger and would
        // shift the path of the drag.
        const Vec2 from = centre(tool), to = centre(level->dropZone);
        game.touchDown(from);
        double at = -1;
        // The way is cut into 15 equal moves, so the tool enters the drop zone part of the way
        // through, as under a real finger, and not in one jump.
        constexpr int kMoves = 15;
        for (int i = 1; i <= kMoves; ++i) {
            game.touchMove(from + (to - from) * (static_cast<float>(i) / kMoves));
            // The level clears the flag itself when the tool goes in, before the finger is lifted.
            // The first move that finds it at 0 gives the time. The tool has to be armed
            // beforehand, because the flag is also 0 when nothing is held.
            if (at < 0 && level->draggingFlag == 0) at = now();
        }
        game.touchUp(to);
        return at;
    }
    // Plays the steps before `step` and waits until its tool is armed.
    void playTo(int step) {
        // Works from whatever step the level is in: playTo(4) on a fresh level plays steps 1, 2
        // and 3 and then waits for the plate. A failed ASSERT here leaves this function but not
        // the test, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        while (level->toolStep < step) {
            const int current = level->toolStep;
            if (current == 6) {
                // One egg does not finish the step. The plate is disarmed by the first drop, so
                // the second egg needs a wait of its own.
                for (eng::Sprite* egg : {level->egg1, level->egg2}) {
                    ASSERT_TRUE(waitArmed(6));
                    dropOnBowl(egg);
                }
            } else {
                ASSERT_TRUE(waitArmed(current));
                dropOnBowl(toolOf(current));
            }
            // The slowest step takes 7.1 s from the drop to the next tool, so 12 s leaves room
            // without hiding a chain that has stopped.
            ASSERT_TRUE(game.stepUntil([&] { return level->toolStep == current + 1; }, 12));
        }
        ASSERT_TRUE(waitArmed(step));
    }
    std::vector<eng::ParticleSystem*> systemsOn(eng::Node* n) const {
        return game.findAllOfType<eng::ParticleSystem>(n);
    }

    GameDriver game;
    DesignScale s;
    CupCake_Level1* level = nullptr;
};

class BowlLevelTest : public ::testing::TestWithParam<eng::Size> {
protected:
    BowlLevelTest() : b(GetParam()) {}
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests of this fixture
    // can use the level pointer without checking it again.
    void SetUp() override { ASSERT_NE(b.level, nullptr); }
    BowlLevel b;
};

TEST_P(BowlLevelTest, theBowlStandsLeftWithEveryToolWaitingOffScreenRight) {
    CupCake_Level1* level = b.level;
    const eng::Size screen = GetParam();
    EXPECT_EQ(level->mixingBowl->getPosition(), b.xy(208, 298));
    EXPECT_FLOAT_EQ(level->mixingBowl->getScale(), b.s.scaleMin);
    // The front of the bowl covers its back exactly, in front of everything inside.
    EXPECT_EQ(b.game.worldBox(level->bowlFront), b.game.worldBox(level->mixingBowl));
    EXPECT_EQ(level->mixingBowl->getChildren().back().get(), level->bowlFront);
    // The powders and liquids wait at scale 0, while butter and eggs wait invisible, so the two
    // groups need different checks.
    for (eng::Sprite* layer : {level->flourLayer, level->sugarLayer, level->sodaLayer, level->vanillaLayer,
                               level->waterLayer}) {
        EXPECT_EQ(layer->getParent(), level->mixingBowl);
        EXPECT_FLOAT_EQ(layer->getScale(), 0);
    }
    EXPECT_FALSE(level->butterInBowl->isVisible());
    EXPECT_FALSE(level->bowlEgg1->isVisible());
    EXPECT_FALSE(level->bowlEgg2->isVisible());

    // Tag 9 means not armed. The left edge is compared with the screen width, so no part of a
    // waiting tool may show.
    for (eng::Sprite* tool : {level->flourBag, level->ingredientBowl, level->plate, level->jug}) {
        EXPECT_EQ(tool->getTag(), 9);
        EXPECT_GE(b.game.worldBox(tool).getMinX(), screen.width) << tool->getFileName();
    }
    // The eggs have no tag check because the plate carries the tag for them.
    for (eng::Sprite* egg : {level->egg1, level->egg2}) EXPECT_GE(b.game.worldBox(egg).getMinX(), screen.width);
    EXPECT_EQ(level->egg1->getPosition(), b.xy(1317, 265));
    EXPECT_EQ(level->eggSpots[1], b.xy(645, 252));

    // The drop target stands above the bowl, hidden behind the background.
    EXPECT_EQ(level->dropZone->getLocalZOrder(), -10);
    EXPECT_EQ(level->dropZone->getPosition(), b.xy(324, 476));

    for (eng::ParticleSystem* stream : {level->flourStream, level->sugarStream, level->sodaStream, level->vanillaStream}) {
        ASSERT_NE(stream, nullptr);
        EXPECT_FALSE(stream->isVisible());
        EXPECT_FLOAT_EQ(stream->getRotation(), 50);
    }
    // A stream hangs on the prop it pours from and so moves with it. The ingredient bowl's streams
    // use the front sprite of that bowl as parent.
    EXPECT_EQ(level->flourStream->getParent(), level->flourBag);
    EXPECT_EQ(level->sodaStream->getParent(), level->ingredientBowlFront);
    EXPECT_EQ(level->vanillaStream->getTexture(), level->vanillaTexture->getTexture());
    // Unlike the four streams above, the water stream does not exist yet when the level opens.
    EXPECT_EQ(level->waterStream, nullptr);

    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_FALSE(level->hintHand2->isVisible());
    // The second hand's animation already runs while it is hidden, so picking up a tool only has
    // to make it visible.
    EXPECT_GT(level->hintHand2->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(inputOn(level));
}

// One step of the bowl: what lands where, how long the chain runs from the drop to the next
// tool, and the sounds of the step after the pick-up click (praise follows them).
struct StepCase {
    // The value of toolStep while this row is played. The rows share one running game, so they
    // have to stay in playing order.
    int step;
    Slot landed;  // the bowl layer (or prop) the ingredient shows as
    float landedScale;
    // Counted from the moment the tool goes in. The first number of each sum differs by tool and
    // the second is the rest of the chain: 0.6 + 6.5 = 7.1 s for the flour, 1.1 + 2.0 = 3.1 s for
    // the butter. For the eggs it counts from the second one.
    double chainSeconds;
    std::vector<std::pair<std::string, bool>> sounds;  // file, looping
    // Design coordinates of the hand at its lowest point. The test allows it to float up to 20
    // units higher, so for the flour it stays between 526 and 546 before scaling.
    float handX, handY;
};

const std::vector<StepCase>& steps() {
    static const std::vector<StepCase> table = {
        {1, &L::flourLayer, 1, 0.6 + 6.5, {{"add_powder.mp3", true}, {"particle.mp3", false}}, 589, 526},
        {2, &L::sugarLayer, 0.6f, 0.6 + 6.5, {{"add_powder.mp3", true}, {"particle.mp3", false}}, 588, 396},
        {3, &L::sodaLayer, 0.6f, 0.6 + 6.5, {{"add_powder.mp3", true}, {"particle.mp3", false}}, 588, 396},
        {4, &L::butterInBowl, 1, 1.1 + 2.0, {{"whoo_came.mp3", false}, {"particle.mp3", false}}, 592, 365},
        {5, &L::vanillaLayer, 1, 0.7 + 6.5, {{"add_powder.mp3", true}, {"particle.mp3", false}}, 588, 396},
        {6, &L::bowlEgg2, 1, 1.75 + 1, {{"crack_egg.mp3", false}, {"particle.mp3", false}}, 592, 365},
        {7, &L::waterLayer, 1, 0.5 + 6.5, {{"pour1.mp3", true}, {"particle.mp3", false}}, 568, 520},
    };
    return table;
}

TEST_P(BowlLevelTest, playedThroughTheBowlFillsAndTheLevelFadesToTheMixerLevel) {
    CupCake_Level1* level = b.level;
    GameDriver& game = b.game;
    // Each pass starts in the state the one before left behind. The ASSERTs end the test at the
    // first step that goes wrong, as the later ones could not be judged.
    for (const StepCase& c : steps()) {
        SCOPED_TRACE("tool step " + std::to_string(c.step));
        ASSERT_EQ(level->toolStep, c.step);
        ASSERT_TRUE(b.waitArmed(c.step));
        eng::Sprite* tool = b.toolOf(c.step);
        // An armed egg rests on its spot on the plate, while the other tools rest at the home the
        // level keeps for them.
        EXPECT_EQ(tool->getPosition(), c.step == 6 ? level->eggSpots[0] : level->homeOf(tool));
        EXPECT_TRUE(level->hintHand1->isVisible());
        EXPECT_NEAR(level->hintHand1->getPositionX(), c.handX * b.s.scaleX, 0.01);
        EXPECT_GE(level->hintHand1->getPositionY(), c.handY * b.s.scaleY - 0.01);
        EXPECT_LE(level->hintHand1->getPositionY(), (c.handY + 20) * b.s.scaleY + 0.01);

        game.clearRecords();
        // The first egg counts but must leave the step at 6 and arm the plate again. The records
        // are cleared a second time so that the sounds checked below belong to the second egg.
        if (c.step == 6) {
            b.dropOnBowl(level->egg1);
            EXPECT_EQ(level->eggsCracked, 1);
            ASSERT_TRUE(b.waitArmed(6));
            EXPECT_EQ(level->toolStep, 6);
            game.clearRecords();
        }
        const double dropped = b.dropOnBowl(c.step == 6 ? level->egg2 : tool);
        // A drag that never went in gives -1 and stops here, before that value can spoil the
        // timing check.
        ASSERT_GT(dropped, 0);
        EXPECT_FALSE(inputOn(level));
        EXPECT_FALSE(level->hintHand2->isVisible());
        EXPECT_EQ(level->draggingFlag, 0);
        EXPECT_EQ(b.armedIn(c.step)->getTag(), 9);

        ASSERT_TRUE(game.stepUntil([&] { return level->toolStep == c.step + 1; }, 12));
        // The margin is three and a half frames at 60 frames a second, about 0.058 s, because the
        // chain is seen in whole frames.
        EXPECT_NEAR(b.now() - dropped, c.chainSeconds, 3.5 / 60);
        // The row holds a pointer to a member, so this reads, for example, flourLayer of the
        // running level in step 1.
        eng::Sprite* landed = level->*c.landed;
        EXPECT_TRUE(landed->isVisible());
        EXPECT_NEAR(landed->getScale(), c.landedScale, 1e-4);

        // The pick-up click, the step's own sounds, then praise.
        std::vector<std::string> played = game.effectsPlayed();
        std::erase(played, "button.mp3");
        // With the clicks taken out, step 1 leaves add_powder, particle and one praise: two listed
        // sounds plus one. The size has to be right before the loop indexes into the list.
        ASSERT_EQ(played.size(), c.sounds.size() + 1);
        for (size_t i = 0; i < c.sounds.size(); ++i) EXPECT_EQ(played[i], c.sounds[i].first);
        EXPECT_TRUE(isPraise(played.back())) << played.back();
        for (const auto& r : game.audio().records()) {
            if (r.op != eng::AudioOp::PlayEffect) continue;
            // Click and praise match no file of the row, so their loop flag is not judged here. A
            // pour has to loop, while the burst's sound has to play once.
            for (const auto& [file, loop] : c.sounds) {
                if (r.fileName() == file) {
                    EXPECT_EQ(r.loop, loop) << file;
                }
            }
        }
        EXPECT_EQ(b.systemsOn(level->bowlFront).size(), 1u);  // the success burst, still going
    }

    // The butter came to rest in the bowl, upright; both eggs show their last cracked frame.
    EXPECT_EQ(level->butterInBowl->getPosition(), Vec2(193, 188));
    EXPECT_FLOAT_EQ(level->butterInBowl->getRotation(), 0);
    EXPECT_EQ(level->bowlEgg1->getFileName(), "scne1_egg_ani6.png");
    EXPECT_FALSE(level->egg1->isVisible());

    // Tool step 8: the bowl slides aside; input is back after 1 s with nothing armed; fireworks
    // at 0.5 s; the fade to the mixer level at 1.6 s.
    const double start = b.now();
    // Taken before the slide begins, because the end position is checked as this x plus 200 design
    // units.
    const Vec2 bowlFrom = level->mixingBowl->getPosition();
    // The image has to be cached now, or finding it gone after the fade starts would prove
    // nothing.
    ASSERT_NE(eng::TextureCache::instance().getTextureForKey("scene1_suger_bowl_back.png"), nullptr);
    ASSERT_TRUE(game.stepUntil([&] { return b.systemsOn(level->background).size() == 4; }, 1));
    EXPECT_NEAR(b.now() - start, 0.5, 2.5 / 60);
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_NEAR(b.now() - start, 1.0, 2.5 / 60);
    EXPECT_NEAR(level->mixingBowl->getPositionX(), bowlFrom.x + 200 * b.s.scaleX, 0.01);
    EXPECT_FALSE(level->hintHand1->isVisible());
    // Input being back does not mean there is something to pick up: the four tools keep the idle
    // tag.
    for (eng::Sprite* tool : {level->flourBag, level->ingredientBowl, level->plate, level->jug})
        EXPECT_EQ(tool->getTag(), 9);
    ASSERT_TRUE(game.stepUntil([] { return eng::Director::getInstance()->isTransitionRunning(); }, 1));
    EXPECT_NEAR(b.now() - start, 1.6, 2.5 / 60);
    // While a transition runs, the running scene is the transition itself, so its type and
    // duration can be read from there.
    auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.25f);
    // Images the level no longer shows were dropped before the change.
    EXPECT_EQ(eng::TextureCache::instance().getTextureForKey("scene1_suger_bowl_back.png"), nullptr);
    // After this wait the bowl level is gone, as the last check shows, so the level pointer must
    // not be used any more.
    ASSERT_TRUE(game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 1));
    game.step();
    EXPECT_NE(game.findOfType<CupCake_Level2>(), nullptr);
    EXPECT_EQ(game.findOfType<CupCake_Level1>(), nullptr);
}

// The two moments are checked apart: armed 0.7 s after the start, touch 0.3 s later at 1.0 s.
// Between them the tool has its tag but input is still off.
TEST_P(BowlLevelTest, eachToolSlidesInBeforeItIsArmedAndTouchComesBack0_3sLater) {
    CupCake_Level1* level = b.level;
    ASSERT_EQ(level->toolStep, 1);
    const double start = b.now();
    ASSERT_TRUE(b.game.stepUntil([&] { return level->flourBag->getTag() == 10; }, 1));
    EXPECT_NEAR(b.now() - start, 0.7, 2.5 / 60);
    EXPECT_EQ(level->flourBag->getPosition(), b.xy(600, 308));
    EXPECT_FALSE(inputOn(level));
    ASSERT_TRUE(b.game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_NEAR(b.now() - start, 1.0, 2.5 / 60);
}

// A drag that misses the bowl: the tool follows the finger, goes home in 0.5 s on release and
// is armed again, touch back 0.3 s after it arrives; an egg shows its whole image again.
struct MissCase {
    // GoogleTest finds this through the argument's type and prints the case by name in failure
    // messages instead of dumping its bytes.
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int step;
    // Named directly and not through toolOf, which knows only the first egg.
    Slot tool;
    const char* heldImage;  // nullptr: the tool keeps its image
    const char* restImage;
};

class BowlMissTest : public ::testing::TestWithParam<std::tuple<MissCase, eng::Size>> {
protected:
    BowlMissTest() : b(std::get<1>(GetParam())) {}
    const MissCase& mc() const { return std::get<0>(GetParam()); }
    BowlLevel b;
};

TEST_P(BowlMissTest, aDropShortOfTheBowlSendsTheToolHomeAndArmsItAgain) {
    ASSERT_NE(b.level, nullptr);
    // This fixture has no SetUp, so the body itself checks the level and stops when playTo fails.
    ASSERT_NO_FATAL_FAILURE(b.playTo(mc().step));
    CupCake_Level1* level = b.level;
    GameDriver& game = b.game;
    eng::Sprite* tool = level->*mc().tool;
    // Read once the tool is armed, so for an egg it is the spot on the plate. The second egg is
    // tried while the first is still whole, since one armed plate serves both.
    const Vec2 home = tool->getPosition();

    game.clearRecords();
    game.touchDown(b.centre(tool));
    EXPECT_EQ(level->draggingFlag, 1);
    EXPECT_TRUE(level->hintHand2->isVisible());
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(game.effectsPlayed().front(), "button.mp3");
    if (mc().heldImage) {
        EXPECT_EQ(tool->getFileName(), mc().heldImage);
    }
    // Straight up from the resting place: the flour bag goes from y 308 to 558 in design units but
    // stays at x 600, far to the right of the drop zone at 324.
    const Vec2 away = b.centre(tool) + Vec2{0, 250 * b.s.scaleY};
    game.touchMove(away);
    EXPECT_EQ(tool->getPosition(), away);
    game.touchUp(away);
    EXPECT_FALSE(inputOn(level));
    EXPECT_EQ(level->draggingFlag, 0);
    EXPECT_FALSE(level->hintHand2->isVisible());

    const double released = b.now();
    // Exact equality is meant: the trip has to end on the very spot it started from, or repeated
    // misses would let the tool wander.
    ASSERT_TRUE(game.stepUntil([&] { return tool->getPosition() == home; }, 1));
    EXPECT_NEAR(b.now() - released, 0.5, 2.5 / 60);
    const double arrived = b.now();
    EXPECT_EQ(tool->getFileName(), mc().restImage);
    EXPECT_TRUE(level->hintHand1->isVisible());
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_NEAR(b.now() - arrived, 0.3, 2.5 / 60);
    EXPECT_EQ(b.armedIn(mc().step)->getTag(), 10);
    EXPECT_EQ(level->toolStep, mc().step);

    // The same tool still goes in.
    b.dropOnBowl(tool);
    EXPECT_FALSE(inputOn(level));
    EXPECT_EQ(b.armedIn(mc().step)->getTag(), 9);
}

// Five tools on two screen sizes give ten tests. GoogleTest needs unique names of letters, digits
// and underscores, so the name joins the tool and the size.
INSTANTIATE_TEST_SUITE_P(
    Tools, BowlMissTest,
    ::testing::Combine(::testing::Values(MissCase{"flourBag", 1, &L::flourBag, nullptr, "scene1_floor.png"},
                                         MissCase{"butterPlate", 4, &L::plate, nullptr, "scene1_plate.png"},
                                         MissCase{"egg1", 6, &L::egg1, "scene1_egg1_2.png", "scene1_egg1_1.png"},
                                         MissCase{"egg2", 6, &L::egg2, "scene1_egg2_2.png", "scene1_egg2_1.png"},
                                         MissCase{"jug", 7, &L::jug, nullptr, "scene1_jug.png"}),
                       ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_" + levels_test::sizeName(std::get<1>(p.param));
    });

TEST_P(BowlLevelTest, aToolThatIsNotArmedCannotBePickedUpEvenWithTouchOn) {
    CupCake_Level1* level = b.level;
    GameDriver& game = b.game;
    // Sliding in, before it is armed; input given back as a closed pop-up would.
    b.game.stepFor(0.4);
    // Setting this and running one frame turns input on, which the ASSERT confirms. At 0.4 s the
    // bag is still sliding, since it is armed at 0.7 s, so the tag alone has to refuse the touch.
    RingIndex = 20;
    game.step();
    ASSERT_TRUE(inputOn(level));
    ASSERT_EQ(level->flourBag->getTag(), 9);
    game.clearRecords();
    game.touchDown(b.centre(level->flourBag));
    EXPECT_EQ(level->draggingFlag, 0);
    EXPECT_TRUE(game.effectsPlayed().empty());
    game.touchUp(b.centre(level->flourBag));

    // During the pour every tool is idle.
    ASSERT_TRUE(b.waitArmed(1));
    b.dropOnBowl(level->flourBag);
    // One second lies well inside the 7.1 s chain of the flour, so the pour is still going and the
    // step must still be 1 at the end.
    game.stepFor(1);
    RingIndex = 20;
    game.step();
    game.clearRecords();
    game.drag(b.centre(level->flourBag), b.centre(level->dropZone));
    EXPECT_EQ(level->draggingFlag, 0);
    const auto played = game.effectsPlayed();
    // Only the click is counted, because the pour may add sounds of its own to the records.
    EXPECT_EQ(std::count(played.begin(), played.end(), "button.mp3"), 0);
    EXPECT_EQ(level->toolStep, 1);
}

TEST_P(BowlLevelTest, aCrackedEggCannotGoInAgainAndTheJugWaitsForBothEggs) {
    ASSERT_NO_FATAL_FAILURE(b.playTo(6));
    CupCake_Level1* level = b.level;
    GameDriver& game = b.game;
    b.dropOnBowl(level->egg1);
    ASSERT_TRUE(b.waitArmed(6));
    ASSERT_EQ(level->eggsCracked, 1);

    // Egg 1 lies cracked (hidden) in the bowl; picked where it ended, it does not go in again.
    game.clearRecords();
    game.drag(b.centre(level->egg1), b.centre(level->dropZone));
    game.stepFor(1);
    EXPECT_EQ(level->eggsCracked, 1);
    EXPECT_EQ(level->toolStep, 6);
    const auto played = game.effectsPlayed();
    EXPECT_EQ(std::find(played.begin(), played.end(), "crack_egg.mp3"), played.end());
    ASSERT_TRUE(b.waitArmed(6));

    // A touch on the plate between the eggs holds nothing and gives the plate back at once.
    const Vec2 egg2At = level->egg2->getPosition();
    // The plate's own position lies in the gap beside the second egg. The ASSERT keeps this true,
    // as a touch on the egg would pick it up.
    const Vec2 between{level->plate->getPositionX(), level->plate->getPositionY()};
    ASSERT_FALSE(b.game.worldBox(level->egg2).containsPoint(between));
    game.touchDown(between);
    // The armed plate takes the touch as a drag although no egg is held, so the flag is set while
    // egg and plate stay where they are.
    EXPECT_EQ(level->draggingFlag, 1);
    game.touchMove(b.centre(level->dropZone));
    EXPECT_EQ(level->egg2->getPosition(), egg2At);
    EXPECT_EQ(level->plate->getPosition(), b.xy(599, 261));
    game.touchUp(b.centre(level->dropZone));
    EXPECT_EQ(level->eggsCracked, 1);
    // 0.4 s covers the 0.3 s until touch returns but not a 0.5 s trip home before it, so a plate
    // that first travelled back would fail here.
    ASSERT_TRUE(b.waitArmed(6, 0.4));

    // Only the second egg brings the jug.
    game.stepFor(3);
    // The 3 s just passed are longer than the 2.75 s an egg's chain takes, so a step wrongly
    // started by the first egg would have shown by now.
    EXPECT_EQ(level->toolStep, 6);
    EXPECT_GE(b.game.worldBox(level->jug).getMinX(), b.game.visibleSize().width);
    b.dropOnBowl(level->egg2);
    EXPECT_EQ(level->eggsCracked, 2);
    ASSERT_TRUE(game.stepUntil([&] { return level->toolStep == 7; }, 3));
    EXPECT_TRUE(b.waitArmed(7));
    EXPECT_EQ(level->bowlEgg2->getFileName(), "scne1_egg_ani6.png");
}

TEST_P(BowlLevelTest, aReleaseLogsTheTouchPointInTheLayerAndInTheIngredientBowl) {
    ASSERT_TRUE(b.waitArmed(1));
    b.game.tap({100, 40});
    // The text has to match to the character, uneven spaces included, and %f writes six decimals,
    // so 100 becomes 100.000000.
    EXPECT_TRUE(b.game.logged("Move: X= 100.000000  and  Y=40.000000"));
    // Can be worked out after the tap, because in step 1 the ingredient bowl waits off screen and
    // does not move.
    const Vec2 inBowl = b.level->ingredientBowl->convertToNodeSpace({100, 40});
    char line[96];
    std::snprintf(line, sizeof line, "temploc loc: X= %f  and  Y=%f", inBowl.x, inBowl.y);
    EXPECT_TRUE(b.game.logged(line)) << line;
    EXPECT_EQ(b.level->draggingFlag, 0);
}

// The fixture's tests run on three sizes, a tall, a wide and a narrow tall one, so that a mixed-up
// scale factor shows on at least one of them.
INSTANTIATE_TEST_SUITE_P(Screens, BowlLevelTest,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

}  // namespace
