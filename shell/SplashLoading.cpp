// The title's loading show (a fixed-length timetable of sounds while a hidden bar counts 1000
// ticks of 0.01 s) and the entrance that follows it.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "shell/ActionPatterns.h"
#include "shell/DesignScale.h"
#include "shell/Splash.h"

namespace {

// Covers the title with a loading layer, then brings the title's own nodes in. Generatebird builds
// the layer, starts the sounds as one action sequence and schedules updateLines; the sounds and
// the count run side by side and neither waits for the other. It is the count that ends the show:
// at 100 percent updateLines calls startEntrance, which takes the layer away, starts the moves and
// schedules PlayEnable. The loading pointers are borrowed from the scene tree, so they are cleared
// as soon as the layer goes.
struct TimetableStep {
    const char* sound;
    // Seconds from the start of this sound to the next step: the cake sound begins at 8 x 0.41 +
    // 0.4 = 3.68 s, and the first woosh 1.42 s later, at 5.10 s.
    float waitAfter;
};

// Seventeen sounds, each followed by its wait; 9.17 s in all.
constexpr TimetableStep kLoadingSounds[] = {
    {"main panel tap.mp3", 0.41f}, {"main panel tap.mp3", 0.41f}, {"main panel tap.mp3", 0.41f},
    {"main panel tap.mp3", 0.41f}, {"main panel tap.mp3", 0.41f}, {"main panel tap.mp3", 0.41f},
    {"main panel tap.mp3", 0.41f}, {"main panel tap.mp3", 0.41f}, {"main panel tap.mp3", 0.4f},
    {"cake_tap.mp3", 1.42f},       {"item go woosh.mp3", 0.5f},   {"item go woosh.mp3", 0.5f},
    {"item go woosh.mp3", 0.5f},   {"item go woosh.mp3", 0.5f},   {"item go woosh.mp3", 0.5f},
    {"item go woosh.mp3", 0.5f},   {"Char_jump.mp3", 1.07f},
};

}  // namespace

void Splash::Generatebird() {
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);

    auto layer = eng::Layer::create();
    // Order 15 draws the show above the new-game frame, which is added at 14.
    addChild(layer, 15);
    layer->setPosition(0, 0);
    loadingLayer = layer.get();

    if (auto bg = eng::Sprite::create("loading_bg.png")) {
        bg->setPosition(s.xy(384, 512));
        bg->setScale(scaleX, scaleY);
        loadingLayer->addChild(bg, 0);
    }
    if (auto rays = eng::Sprite::create("loading_rays.png")) {
        rays->setPosition(s.xy(384, 645));
        rays->setScale(scaleMin);
        loadingLayer->addChild(rays, 0);
        rays->runAction(ActionPatterns::spin(5));
    }
    if (auto skeleton = eng::SkeletonNode::create("food_loading_screen.json", "food_loading_screen.atlas", 1.0f)) {
        skeleton->setPosition(s.xy(378, 200));
        skeleton->setScale(scaleMin);
        loadingLayer->addChild(skeleton, 0);
        skeleton->setAnimation(0, "loading_ani", false);
        loadingSkeleton = skeleton.get();
    }

    eng::ActionList timetable;
    for (const TimetableStep& step : kLoadingSounds) {
        // The lambda keeps only the pointer, which stays valid because the names are literals.
        const char* sound = step.sound;
        timetable.emplace_back(eng::CallFunc::create([sound] { eng::AudioEngine::instance().playEffect(sound); }));
        timetable.emplace_back(eng::DelayTime::create(step.waitAfter));
    }
    // Runs on this node, not on the loading layer, so removing the layer does not cut the sequence
    // short.
    runAction(eng::Sequence::create(std::move(timetable)));

    if (auto barBack = eng::Sprite::create("loading_bar_back.png")) {
        barBack->setPosition(s.xy(384, 160));
        // Zero scale hides the bar along with its child, while the percentage can still be set and
        // read.
        barBack->setScale(0, 0);
        loadingLayer->addChild(barBack, 0);
        if (auto bar = eng::ProgressTimer::create(eng::Sprite::create("loadnig_line_inside.png"))) {
            bar->setType(eng::ProgressTimer::Type::Bar);
            bar->setBarChangeRate({1, 0});
            bar->setMidpoint({0, 1});
            // The middle of the 486 by 46 back image, in that image's own pixels.
            bar->setPosition(243, 23);
            barBack->addChild(bar, 0);
            loadingBar = bar.get();
        }
    }
    schedule([this](float dt) { updateLines(dt); }, 0.01f, "updateLines");
}

void Splash::updateLines(float) {
    // The bar only counts; without its image the count still runs to the entrance.
    const float shown = loadingBar ? loadingBar->getPercentage() : static_cast<float>(0.1 * loadingTicks);
    // Stops a tick that comes after the entrance has begun: loadingBar is null by then, but
    // loadingTicks still stands at 1000 and gives 100, so startEntrance is not run again.
    if (shown >= 100) return;
    ++loadingTicks;
    // Worked out from the whole tick count, so rounding errors do not add up: tick 999 gives 99.9,
    // tick 1000 gives 100.
    const float percentage = static_cast<float>(0.1 * loadingTicks);
    if (loadingBar) loadingBar->setPercentage(percentage);
    if (percentage >= 100) startEntrance();
}

void Splash::DelaySound(int sound) {
    if (sound == 1) eng::AudioEngine::instance().playEffect("whoo_came.mp3", false, 1, 0, 1);
}

void Splash::startEntrance() {
    using namespace eng;
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    if (loadingLayer) {
        loadingLayer->removeFromParent();
        loadingLayer = nullptr;
        loadingSkeleton = nullptr;
        loadingBar = nullptr;
    }
    unschedule("updateLines");

    // Makes a new CallFunc at each use, so that no two sequences share one action object.
    auto delaySound = [this] { return CallFunc::create([this] { DelaySound(1); }); };
    if (titleSprite) titleSprite->runAction(MoveTo::create(1.0f, s.xy(260, 653)));
    if (soundItem)
        soundItem->runAction(Sequence::create(DelayTime::create(1.0f),
                                              EaseBounceOut::create(MoveTo::create(1.0f, s.xy(104, 55)))));
    if (moreGamesItem)
        moreGamesItem->runAction(Sequence::create(DelayTime::create(1.0f),
                                                  EaseBounceOut::create(MoveTo::create(1.0f, s.xy(667, 55)))));
    if (infoItem) infoItem->runAction(Sequence::create(DelayTime::create(1.0f), FadeTo::create(1.0f, 255)));
    // The spawn lasts as long as its longest part, the 1.0 s move, so the button lands at 2.6 s.
    if (playButton)
        playButton->runAction(Sequence::create(
            DelayTime::create(1.6f), delaySound(),
            Spawn::create(EaseBounceOut::create(MoveTo::create(1.0f, s.xMin(391, 130, slackY))),
                          ScaleTo::create(0.75f, scaleMin), RotateBy::create(0.75f, 360))));
    if (cake1) {
        cake1->runAction(Sequence::create(delaySound(), MoveTo::create(1.5f, s.xMin(533, 242, slackY))));
        // Runs beside the move: the cake is upright at 1.5 s, just as the move ends, and then
        // tilts to 4 degrees.
        cake1->runAction(Sequence::create(DelayTime::create(1.0f), RotateTo::create(0.5f, 0), RotateTo::create(1.0f, 4)));
    }
    if (cake2) {
        cake2->runAction(Sequence::create(DelayTime::create(1.2f), delaySound(),
                                          MoveTo::create(1.5f, s.xMin(227, 266, slackY))));
        cake2->runAction(Sequence::create(DelayTime::create(2.2f), RotateTo::create(0.5f, 0), RotateTo::create(1.0f, -4)));
    }
    // By 3.2 s the button (2.6 s) and the second cake (2.7 s) have landed; only that cake's tilt
    // is still running, until 3.7 s.
    scheduleOnce([this](float dt) { PlayEnable(dt); }, 3.2f, "PlayEnable");
}
