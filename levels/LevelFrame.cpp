/*
 * Builds and runs the common part of a level from one LevelSetup row: background, menu with its
 * home and sound drawer, input listeners, pop-up handling and the hand-over to the next level.
 * Input is switched through TouchStatus, which refuses to turn it on while a pop-up is open or the
 * level is leaving. An opening pop-up is noticed in addChild, its closing in checkSchedule through
 * the global RingIndex. A press on Next runs from onNextLevel through a short animation to
 * Next_Wait, which leaves the way the row says.
 */
#include "levels/LevelFrame.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/settings/Settings.h"
#include "engine/texture/TextureCache.h"
#include "levels/CupCake_Level2.h"
#include "promo/MyAds.h"
#include "promo/MoreGamesButton.h"
#include "promo/RingAlert.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/ActionPatterns.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/ButtonFeedback.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/ScreenManager.h"
#include "shell/SoundSettings.h"
#include "shell/SceneListeners.h"
#include "promo/BannerArea.h"

using level::Extras;
using level::FirstStep;
using level::Leave;
using level::MenuKind;

namespace {

// Where the drawer's buttons rest (closed) and where home and sound stand when it is open.
constexpr level::Point kDrawerClosed{68, 960};
constexpr level::Point kHomeOpen{178, 960};
constexpr level::Point kSoundOpen{288, 960};
constexpr level::Point kMoreGames{700, 960};
constexpr level::Point kReplay{700, 845};

// Design-space extra sprites of the flavour and cup-pouring levels: (x scaleX, y scaleMin).
struct TableSprite {
    const char* image;
    float x, y;
};
constexpr TableSprite kTables[] = {{"scene_bg_table.png", 384, 260}, {"scene_bg_table1.png", 384, 695}};

// The modal pop-ups a level can open; each raises RingIndex 20 when it closes or fails.
bool isPopUp(const eng::Node* node) {
    // Types derived from these three match too, and a null node gives false.
    return dynamic_cast<const RingAlertExtra*>(node) || dynamic_cast<const RingAlert_MoreGame*>(node) ||
           dynamic_cast<const RingAlert*>(node);
}

}  // namespace

LevelFrame::LevelFrame(const level::LevelSetup& levelSetup)
    : setup(levelSetup),
      visibleSize(eng::Director::getInstance()->getVisibleSize()),
      visibleOrigin(eng::Director::getInstance()->getVisibleOrigin()) {}

LevelFrame::~LevelFrame() = default;

bool LevelFrame::init() {
    if (!eng::Layer::init()) return false;

    touchListener = SceneListeners::listenToTouches(this);

    BannerArea::setUp(this, setup.showBanner);

    // Flavours left from an earlier cupcake would hold their slots, since a pour takes the first
    // slot that is 0.
    if (setup.resetsRecipe) {
        // A new cupcake starts here: no flavour poured, every cup empty.
        for (int& f : var_Fruits_Pop_Selected_Fruits) f = 0;
        for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color})
            for (int i = 0; i < 4; ++i) cup[i] = 0;
    }

    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    scaleX = s.scaleX;
    scaleY = s.scaleY;
    scaleMin = s.scaleMin;
    slackY = s.slackY(setup.slackK);

    // The order matters: the builders use the scales set above, and the menu comes before
    // addSprites, so level code may already use nextItem or TouchStatus there.
    addBackground();
    addMenuItem();
    addSprites();
    SoundChecking();

    if (setup.touchOffAtStart) TouchStatus(false);
    // ToolEntry is started through an action, while DelayTask(2) is called right here, inside
    // init, with the sprites and the menu already built.
    if (setup.firstStep == FirstStep::ToolEntry)
        runAction(eng::Sequence::create(eng::CallFunc::create([this] { ToolEntry(); })));
    else if (setup.firstStep == FirstStep::DelayTask2)
        DelayTask(2);

    schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");

    keyListener = SceneListeners::listenToKeys(this);
    return true;
}

// Catches pop-ups as they are added, so a level need not announce them. popUpOpen is set before
// releaseHeldTool because a tool flying home ends with TouchStatus(true), which must not switch
// input on beneath the pop-up.
void LevelFrame::addChild(eng::Node* child, int localZ, int tag) {
    if (child && !child->getParent() && isPopUp(child)) {
        popUpOpen = true;
        releaseHeldTool();
    }
    eng::Layer::addChild(child, localZ, tag);
}

void LevelFrame::addBackground() {
    if (auto bg = eng::Sprite::create(setup.backgroundImage)) {
        bg->setPosition(384 * scaleX, 512 * scaleY);
        bg->setScale(scaleX, scaleY);
        addChild(bg);
        background = bg.get();
    }
    if (setup.extras == Extras::Tables) {
        for (const TableSprite& t : kTables) {
            auto sprite = eng::Sprite::create(t.image);
            if (!sprite) continue;
            sprite->setPosition(t.x * scaleX, t.y * scaleMin);
            sprite->setScale(scaleMin);
            addChild(sprite);
        }
    } else if (setup.extras == Extras::DustyParticles && background) {
        if (auto dust = eng::ParticleSystem::create("backDustyParticles.plist")) {
            // This place is in the background's own space, whose scale applies to its children, so
            // it takes no screen scale.
            dust->setPosition(384, 512);
            dust->setGlobalZOrder(1);
            background->addChild(dust, 0);
        }
    }
}

// Normal and pressed state share one image. The y is scaled with scaleY, unlike the table sprites,
// which use scaleMin.
eng::RefPtr<eng::MenuItemImage> LevelFrame::makeItem(const char* image, level::Point at,
                                                     void (LevelFrame::*callback)(eng::Ref*)) {
    auto item = eng::MenuItemImage::create(image, image, [this, callback](eng::Ref* sender) { (this->*callback)(sender); });
    item->setPosition(at.x * scaleX, at.y * scaleY);
    item->setScale(scaleMin);
    return item;
}

void LevelFrame::addMenuItem() {
    auto menuBtn = makeItem("BT_Menu.png", kDrawerClosed, &LevelFrame::onMenu);
    auto sound = makeItem(SoundSettings::kSoundOnImage, kDrawerClosed, &LevelFrame::onSound);
    auto home = makeItem("BT_Home.png", kDrawerClosed, &LevelFrame::onHome);
    auto next = makeItem("BT_Level_Next.png", setup.nextPosition, &LevelFrame::onNextLevel);
    // Home and sound wait hidden at the closed place until onMenu moves them out.
    sound->setVisible(false);
    home->setVisible(false);
    menuButton = menuBtn.get();
    soundItem = sound.get();
    homeItem = home.get();
    nextItem = next.get();

    eng::RefPtr<eng::Menu> m;
    if (setup.menuKind == MenuKind::Standard) {
        auto more = makeItem("BT_Level_MoreApps.png", kMoreGames, &LevelFrame::onMoreGame);
        more->runAction(ActionPatterns::rotateThrough({8, 0, -8, 0}, 0.5f));
        moreGamesItem = more.get();
        // Shown by the level when the player has earned it (or at once in debug builds).
        next->setEnabled(isDebug);
        next->setVisible(isDebug);
        next->runAction(ActionPatterns::pulse(0.95f * scaleMin, 1.05f * scaleMin, 0.5f));
        m = eng::Menu::create({sound.get(), home.get(), more.get(), menuBtn.get(), next.get()});
    } else {
        // This menu has replay in place of more games, so moreGamesItem is not set here, and Next
        // is not hidden or disabled as in the standard menu.
        next->setTag(0);
        next->runAction(ActionPatterns::pulse(0.93f * scaleMin, scaleMin, 0.3f));
        next->runAction(ActionPatterns::rotateThrough({8, 0, -8, 0}, 0.3f));
        auto replay = makeItem("BT_Replay.png", kReplay, &LevelFrame::onReplay);
        replayItem = replay.get();
        m = eng::Menu::create({sound.get(), home.get(), menuBtn.get(), next.get(), replay.get()});
    }
    m->setPosition(0, 0);
    addChild(m, setup.menuZ);
    menu = m.get();
}

void LevelFrame::SoundChecking() { SoundSettings::startupCheck(soundItem); }

void LevelFrame::onSound(eng::Ref*) {
    ButtonFeedback::press(soundItem, 0.9f, scaleMin);
    // The saved setting decides the direction: true means sound is on and this press turns it off.
    // Turning it on resumes paused music first and starts the loop only if nothing plays after
    // that.
    if (eng::Settings::instance().getBool(kKeyIsSound)) {
        SoundSettings::switchOff(soundItem);
        return;
    }
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.resumeBackgroundMusic();
    audio.setEffectsVolume(1);
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(SoundSettings::kMusic, true);
    SoundSettings::showImage(soundItem, SoundSettings::kSoundOnImage);
    eng::Settings::instance().setBool(kKeyIsSound, true);
}

// The drawer's moves and the menu button's press both last 0.2 s (0.1 up and 0.1 down), and all
// three buttons are disabled until enableMenu ends the press. A second press therefore cannot
// reverse buttons in motion, although drawerOpen flips at once.
void LevelFrame::onMenu(eng::Ref*) {
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    const eng::Vec2 closed(kDrawerClosed.x * scaleX, kDrawerClosed.y * scaleY);
    if (!drawerOpen) {
        homeItem->runAction(eng::Sequence::create(
            eng::Show::create(), eng::MoveTo::create(0.2f, {kHomeOpen.x * scaleX, kHomeOpen.y * scaleY})));
        soundItem->runAction(eng::Sequence::create(
            eng::Show::create(), eng::MoveTo::create(0.2f, {kSoundOpen.x * scaleX, kSoundOpen.y * scaleY})));
    } else {
        homeItem->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, closed), eng::Hide::create()));
        soundItem->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, closed), eng::Hide::create()));
    }
    homeItem->setEnabled(false);
    soundItem->setEnabled(false);
    menuButton->setEnabled(false);
    menuButton->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.05f * scaleMin),
                                                eng::ScaleTo::create(0.1f, scaleMin),
                                                eng::CallFunc::create([this] { enableMenu(); })));
    drawerOpen = !drawerOpen;
}

void LevelFrame::enableMenu() {
    if (!soundItem->isEnabled()) {
        homeItem->setEnabled(true);
        soundItem->setEnabled(true);
    }
    menuButton->setEnabled(true);
}

void LevelFrame::onHome(eng::Ref*) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Stopping comes before the click, which would otherwise be cut with the other effects.
    audio.stopAllEffects();
    audio.playEffect(ButtonFeedback::kClickSound);
    ScreenManager::onSplash();
}

void LevelFrame::onMoreGame(eng::Ref*) {
    ButtonFeedback::press(moreGamesItem, 1.05f, scaleMin);
    // TouchStatus is handed over as a callback, so requests made through it pass the same pop-up
    // and leaving checks.
    MoreGamesButton::open(this, [this](bool on) { TouchStatus(on); });
}

void LevelFrame::onNextLevel(eng::Ref*) {
    // One press per visit: a second one in the press animation or the hand-off does nothing.
    if (nextPressed) return;
    nextPressed = true;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(ButtonFeedback::kClickSound);
    TouchStatus(false);
    const int n = setup.nextWaitN;
    nextItem->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.95f * scaleMin),
                                              eng::ScaleTo::create(0.2f, scaleMin),
                                              eng::CallFunc::create([this, n] { Next_Wait(n); })));
}

void LevelFrame::onReplay(eng::Ref*) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(ButtonFeedback::kClickSound);
    ScreenManager::onCupCake_Level6();
}

// Off is carried out at once; on is only noted in requestedOn while a pop-up is open or the level
// is leaving. For example, a cone let go by the key prompt lands 0.25 s later and asks for on, yet
// input stays off until the prompt closes.
void LevelFrame::TouchStatus(bool on) {
    requestedOn = on;
    if (on && (popUpOpen || isLeaving())) return;
    switchInput(on);
}

// Touches and menu change together, so onKeyReleased can read the menu's state for both.
void LevelFrame::switchInput(bool on) {
    touchListener->setEnabled(on);
    menu->setEnabled(on);
}

void LevelFrame::checkSchedule(float) {
    if (RingIndex != 20) return;
    // Cleared at once, so one closing is handled once. popUpOpen has to be false before
    // onPopUpClosed, or its TouchStatus(true) would be refused.
    RingIndex = 0;
    popUpOpen = false;
    onPopUpClosed();
}

void LevelFrame::onPopUpClosed() { TouchStatus(true); }

void LevelFrame::onKeyReleased(eng::KeyCode, eng::Event*) {
    // With input off, as during a flight home or with a pop-up open, a key does nothing, so
    // prompts do not stack.
    if (!menu->isEnabled()) return;
    // Let go first, so that stopping the tool's loop sound does not cut the click.
    releaseHeldTool();
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    TouchStatus(false);
    AlertIndexEx = 51;
    if (auto prompt = RingAlertExtra::create()) addChild(prompt, 101);
}

void LevelFrame::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) {}
void LevelFrame::onTouchesMoved(const std::vector<eng::Touch*>&, eng::Event*) {}
void LevelFrame::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}

// Hands over at most once: handedOff is set before the switch and makes a later call return. A
// number other than the row's is ignored, and with Leave::Own nothing happens here and handedOff
// stays unset.
void LevelFrame::Next_Wait(int n) {
    if (n != setup.nextWaitN || handedOff || setup.leave == Leave::Own) return;
    handedOff = true;
    switch (setup.leave) {
        case Leave::FadeToLevel2: {
            eng::TextureCache::instance().removeUnusedTextures();
            eng::RefPtr<eng::Scene> scene = CupCake_Level2::createScene();
            eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.25f, scene));
            break;
        }
        case Leave::LoadingHandOff: handOff(); break;
        case Leave::ToLevel4_1: ScreenManager::onCupCake_Level4_1(); break;
        case Leave::ToLevel5: ScreenManager::onCupCake_Level5(); break;
        case Leave::Own: break;
    }
}

// The tag and the alert number are set first, so they are in place when the pop-up is created.
// Adding it through addChild sets popUpOpen, which keeps later requests from turning input on.
void LevelFrame::handOff() {
    loadingScreenTag = setup.loadingScreenTag;
    TouchStatus(false);
    AlertIndexEx = 199;
    if (auto popup = RingAlertExtra::create()) addChild(popup, 101, 101);
}
