// The frame's pop-up rule on every level: from a pop-up's opening to its close signal nothing the
// level does turns its input on; the close gives it back on the next frame. Next acts once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/DrawOrder.h"
#include "engine/widgets/Button.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;
using levels_test::Opener;

struct LevelRow {
    friend void PrintTo(const LevelRow& r, std::ostream* os) { *os << r.name; }
    const char* name;
    Opener open;
    bool moreGames;  // the decorating level has no more-games button
    bool handOff;    // Next leaves through the loading hand-off
    bool frameNext;  // the frame's own Next (not the decorating level's)
    bool firstCloseKeepsTouchOff = false;  // the decorating level's first close: menu only
};

const LevelRow kLevels[] = {
    {"CupCake_Level1", &ScreenManager::onCupCake_Level1, true, false, true},
    {"CupCake_Level2", &levels_test::openLevel2, true, true, true},
    {"CupCake_Level3", &ScreenManager::onCupCake_Level3, true, true, true},
    {"CupCake_Level4", &ScreenManager::onCupCake_Level4, true, false, true},
    {"CupCake_Level4_1", &ScreenManager::onCupCake_Level4_1, true, false, true},
    {"CupCake_Level5", &ScreenManager::onCupCake_Level5, true, true, true},
    {"CupCake_Level6", &ScreenManager::onCupCake_Level6, false, false, false, true},
};

// A pop-up as a level opens it, and the tap that closes it.
struct PopUpRow {
    friend void PrintTo(const PopUpRow& r, std::ostream* os) { *os << r.name; }
    const char* name;
    bool needsMoreGames;
    std::function<void(GameDriver&, LevelFrame*)> open;
    std::function<void(GameDriver&)> close;
};

void tapCloseOfRingAlertExtra(GameDriver& game) {
    auto* popup = game.findOfType<RingAlertExtra>();
    ASSERT_NE(popup, nullptr);
    game.tap(centreOf(game, popup->closeButton));
}

const PopUpRow kPopUps[] = {
    {"exitPrompt", false, [](GameDriver& game, LevelFrame*) { game.pressKey(); }, &tapCloseOfRingAlertExtra},
    {"videoOffer", false,
     [](GameDriver&, LevelFrame* level) {
         // The opener every level with locked items uses.
         requestVideoItemIndex = 1;
         level->TouchStatus(false);
         AlertIndexEx = 52;
         if (auto offer = RingAlertExtra::create()) level->addChild(offer, 101);
     },
     &tapCloseOfRingAlertExtra},
    {"moreGamesPage", true,
     [](GameDriver& game, LevelFrame* level) {
         isLoadMoreGames = true;
         isLoadedAllImageFromServer = 1;
         game.tap(centreOf(game, level->moreGamesItem));
     },
     [](GameDriver& game) {
         auto* page = game.findOfType<RingAlert_MoreGame>();
         ASSERT_NE(page, nullptr);
         game.stepFor(0.8);  // past its pop-in
         game.tap(centreOf(game, page->closeButton));
     }},
};

bool anyPopUp(GameDriver& game) {
    return game.findOfType<RingAlertExtra>() != nullptr || game.findOfType<RingAlert_MoreGame>() != nullptr;
}

// The level's own timeline turning input on after `seconds`, as the levels' steps do.
void timelineTurnsInputOnIn(LevelFrame* level, float seconds) {
    level->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                           eng::CallFunc::create([level] { level->TouchStatus(true); })));
}

// Opens the level and brings its input on, past any start-up step.
LevelFrame* openWithInputOn(GameDriver& game, Opener opener, bool debug = false) {
    LevelFrame* level = levels_test::openThroughGame(game, opener, debug);
    if (!level) return nullptr;
    // Most levels bring input on by themselves; the others get it from a close signal (which
    // the decorating level would count as its first close, so it is sent only where needed).
    if (!game.stepUntil([&] { return inputOn(level); }, 3)) {
        RingIndex = 20;
        game.step();
    }
    EXPECT_TRUE(inputOn(level));
    return level;
}

class LevelPopUpTest : public ::testing::TestWithParam<std::tuple<LevelRow, PopUpRow>> {};

// Each moment in turn on one visit: the timeline fires while the pop-up is up, and while it
// plays its close before the signal.
TEST_P(LevelPopUpTest, noTimelineTurnsInputOnUnderAnOpenPopUpAndTheCloseGivesItBackOnTheNextFrame) {
    const auto& [lr, pr] = GetParam();
    if (pr.needsMoreGames && !lr.moreGames) GTEST_SKIP() << "no more-games button";
    GameDriver game;
    LevelFrame* level = openWithInputOn(game, lr.open);
    ASSERT_NE(level, nullptr);

    enum class Moment { WhileOpen, DuringTheClose };
    for (Moment moment : {Moment::WhileOpen, Moment::DuringTheClose}) {
        SCOPED_TRACE(moment == Moment::WhileOpen ? "while open" : "during the close");
        pr.open(game, level);
        ASSERT_TRUE(anyPopUp(game));
        EXPECT_TRUE(level->isPopUpOpen());
        if (moment == Moment::WhileOpen) timelineTurnsInputOnIn(level, 0.1f);
        game.stepFor(0.3);
        EXPECT_FALSE(inputOn(level));
        EXPECT_TRUE(level->inputRequested() || moment == Moment::DuringTheClose);
        // With the menu off the back key opens no second pop-up.
        game.pressKey();
        EXPECT_EQ(game.findAllOfType<RingAlertExtra>().size() + game.findAllOfType<RingAlert_MoreGame>().size(), 1u);

        pr.close(game);
        if (moment == Moment::DuringTheClose) timelineTurnsInputOnIn(level, 0.05f);
        ASSERT_TRUE(game.stepUntil([&] { return !anyPopUp(game); }, 2));
        EXPECT_FALSE(inputOn(level)) << "the signal is taken on the next frame";
        game.step();
        if (lr.firstCloseKeepsTouchOff && moment == Moment::WhileOpen) {
            // The visit's first close gives the menu back; touches wait for the level's next
            // own TouchStatus(true).
            EXPECT_TRUE(level->menu->isEnabled());
            EXPECT_FALSE(level->touchListener->isEnabled());
            level->TouchStatus(true);
        }
        EXPECT_TRUE(inputOn(level));
        EXPECT_FALSE(level->isPopUpOpen());
        EXPECT_EQ(RingIndex, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPopUpTest,
                         ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kPopUps)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

class LevelNextOnceTest : public ::testing::TestWithParam<LevelRow> {};

// Next pressed, then the level's timeline turning input on during the press animation and
// again during the hand-off, then a second press and a second Next_Wait: the level leaves once.
TEST_P(LevelNextOnceTest, nextActsOnceAndNothingTurnsInputOnWhileTheLevelLeaves) {
    const LevelRow& lr = GetParam();
    if (!lr.frameNext) GTEST_SKIP() << "the decorating level's next button is its own";
    GameDriver game;
    LevelFrame* level = openWithInputOn(game, lr.open, true);
    ASSERT_NE(level, nullptr);
    const eng::RefPtr<LevelFrame> keep(level);  // the leaving scene may go before the checks end
    const Vec2 nextAt = centreOf(game, level->nextItem);
    game.clearRecords();
    game.java->clearCalls();

    game.tap(nextAt);
    timelineTurnsInputOnIn(level, 0.1f);
    game.stepFor(0.2);
    EXPECT_FALSE(inputOn(level));
    game.tap(nextAt);
    level->Next_Wait(level->setup.nextWaitN);  // a stray call before the press ends
    game.stepFor(0.25);
    if (lr.handOff) {
        EXPECT_EQ(game.findAll([level](eng::Node* n) { return n->getTag() == 101 && n->getParent() == level; }).size(), 1u);
        EXPECT_EQ(AlertIndexEx, 199);
    }
    EXPECT_FALSE(inputOn(level));
    timelineTurnsInputOnIn(level, 0.0f);
    level->Next_Wait(level->setup.nextWaitN);
    game.step();
    EXPECT_FALSE(inputOn(level));
    const auto clicks = game.effectsPlayed();
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "button.mp3"), 1);

    game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 3);
    game.step(2);
    const size_t interstitials = game.javaCallCount("loadAdmob") + game.javaCallCount("loadChartboost");
    EXPECT_EQ(interstitials, lr.handOff ? 1u : 0u);
    EXPECT_EQ(game.findAllOfType<LevelFrame>().size(), 1u);
    EXPECT_STRNE(game.findOfType<LevelFrame>()->typeName(), lr.name);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelNextOnceTest, ::testing::ValuesIn(kLevels),
                         [](const auto& p) { return std::string(p.param.name); });

// Every modal pop-up draws after the celebration's fireworks, which carry a global z.
class PopUpOverParticlesTest : public ::testing::TestWithParam<PopUpRow> {};

TEST_P(PopUpOverParticlesTest, thePopUpIsDrawnOverTheFireworks) {
    GameDriver game;
    LevelFrame* level = openWithInputOn(game, &levels_test::openLevel2);
    ASSERT_NE(level, nullptr);
    level->DelayParticle(3, level->background, {0, 0});
    GetParam().open(game, level);
    game.stepFor(0.8);
    eng::Node* popup = game.findOfType<RingAlertExtra>();
    if (!popup) popup = game.findOfType<RingAlert_MoreGame>();
    ASSERT_NE(popup, nullptr);

    const auto order = eng::nodesInDrawOrder(eng::Director::getInstance()->getRunningScene(), false);
    size_t lastParticle = 0, firstPopUpNode = order.size();
    for (size_t i = 0; i < order.size(); ++i) {
        if (dynamic_cast<eng::ParticleSystem*>(order[i]) && order[i]->getGlobalZOrder() > 0) lastParticle = i;
        for (const eng::Node* n = order[i]; n; n = n->getParent())
            if (n == popup) {
                firstPopUpNode = std::min(firstPopUpNode, i);
                break;
            }
    }
    ASSERT_GT(lastParticle, 0u) << "the fireworks are running";
    EXPECT_GT(firstPopUpNode, lastParticle);
}

INSTANTIATE_TEST_SUITE_P(PopUps, PopUpOverParticlesTest, ::testing::ValuesIn(kPopUps),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
