/*
 * Runs the title scene: the animated title, the play button, a menu of three items and the pop-ups
 * opened from them. Opening a pop-up locks the scene's touch through the handshake, and a
 * per-frame check gives it back once the pop-up signals that it has closed. The scene starts
 * locked and becomes usable when PlayEnable runs. A tap on play locks it again and, 0.6 s later,
 * starts the loading hand-off to the first level.
 */
#include "shell/Splash.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "promo/MyAds.h"
#include "promo/RingAlert.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/ActionPatterns.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/ButtonFeedback.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/SoundSettings.h"
#include "shell/SceneListeners.h"
#include "promo/BannerArea.h"

eng::RefPtr<eng::Scene> Splash::createScene() {
    auto scene = eng::Scene::create();
    // If the layer fails to init, the caller still gets a scene, but an empty one.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

eng::RefPtr<Splash> Splash::create() { return eng::makeInit<Splash>(); }

Splash::Splash()
    : visibleSize(eng::Director::getInstance()->getVisibleSize()),
      visibleOrigin(eng::Director::getInstance()->getVisibleOrigin()) {}

Splash::~Splash() = default;

namespace {

// A sprite of `file` added to `parent`; null (and nothing added) when the image is missing.
eng::Sprite* addSprite(eng::Node* parent, const char* file, eng::Vec2 position, int z = 0) {
    auto sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite.get();
}

}  // namespace

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    // Makes the exit prompt show its quit question with no and yes; the level openers set 1.
    indexScene = 0;
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    scaleX = s.scaleX;
    scaleY = s.scaleY;
    scaleMin = s.scaleMin;

    BannerArea::setUp(this, false);

    slackY = s.slackY(144);

    background = addSprite(this, "main_bg.png", s.xy(384, 512));
    if (background) background->setScale(scaleX, scaleY);

    // The two cakes start as mirror images, 734 design units either side of x = 384 (1118 and
    // -350), leaning 12 degrees in opposite directions. The bottom-centre anchor makes them turn
    // about their base.
    cake1 = addSprite(this, "cake1.png", s.xMin(1118, 242, slackY));
    if (cake1) {
        cake1->setScale(scaleMin);
        cake1->setAnchorPoint({0.5f, 0});
        cake1->setRotation(12);
    }
    cake2 = addSprite(this, "cake2.png", s.xMin(-350, 266, slackY));
    if (cake2) {
        cake2->setScale(scaleMin);
        cake2->setAnchorPoint({0.5f, 0});
        cake2->setRotation(-12);
    }

    titleSprite = addSprite(this, "title.png", s.xy(-260, 653), 10);
    if (titleSprite) {
        titleSprite->setScale(scaleMin);
        titleSprite->setAnchorPoint({0.5f, 0});
        // These scales replace the node's own, so scaleMin has to be part of them. The title's
        // children pulse between 0.95 and 1 without it, because they inherit the title's scale.
        titleSprite->runAction(ActionPatterns::pulse(0.98f * scaleMin, scaleMin, 0.5f));
        titleSprite->runAction(ActionPatterns::rotateThrough({1, 0, -1, 0}, 0.5f));

        const eng::Size t = titleSprite->getContentSize();
        const eng::Vec2 centre(t.width / 2, t.height / 2);
        struct Part {
            const char* file;
            eng::Vec2 position;
            bool bottomAnchored;
        };
        // Positions are in the title image's unscaled pixels, as the parts are its children.
        // Bottom-anchored parts rock and stretch from their base; the other two lie centred on the
        // title.
        const Part parts[4] = {{"title_cake.png", {288, 162}, true},
                               {"title_pony.png", {404, 179}, true},
                               {"title1.png", centre, false},
                               {"title_star.png", centre, false}};
        for (int i = 0; i < 4; ++i) {
            titleParts[i] = addSprite(titleSprite, parts[i].file, parts[i].position);
            if (titleParts[i] && parts[i].bottomAnchored) titleParts[i]->setAnchorPoint({0.5f, 0});
        }
        if (titleParts[0]) titleParts[0]->runAction(ActionPatterns::pulse(0.95f, 1, 0.5f));
        if (titleParts[1]) {
            titleParts[1]->runAction(ActionPatterns::rotateThrough({-3, 0, 3, 0}, 0.5f));
            titleParts[1]->runAction(ActionPatterns::pulse(0.95f, 1, 0.5f));
        }
    }

    touchListener = SceneListeners::listenToTouches(this);

    addMenuItem();
    // bind needs both the touch listener and the menu, so it follows addMenuItem. It also has to
    // come before ForMoreAlert and the lock at the end of init, which switch touch through the
    // handshake.
    handshake.bind(touchListener, menu);
    SoundChecking();
    Generatebird();
    ForMoreAlert();
    iconPlace = s.xy(675, 900);

    // The flag flips on each init, so visits to the title alternate: one shows the web poster if
    // there is a connection, the next requests an interstitial instead.
    if (!isLoadChartBoost) {
        isLoadChartBoost = true;
        if (AdmobHelper::isInternetConnected()) {
            isSplash = true;
            AlertIndex = 201;
            // The second 102 is the tag by which a tap on play finds and removes the poster.
            if (auto poster = RingAlert::create()) addChild(poster, 102, 102);
        }
    } else {
        isLoadChartBoost = false;
        AdmobHelper::loadChartBoost();
    }

    requestNewGameIconWeb();
    // The title stays locked during its opening; PlayEnable lifts this.
    TouchStatus(false);

    keyListener = SceneListeners::listenToKeys(this);

    schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");
    return true;
}

void Splash::addMenuItem() {
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);

    playButton = addSprite(this, "play.png", s.xMin(391, 144, slackY));
    if (playButton) {
        // Starts invisible at scale 0. The ring and the spinner are children placed in the
        // button's pixels, so they grow with it; the spinner's z of -1 puts it behind the button
        // image.
        playButton->setScale(0);
        playButton->setAnchorPoint({0.5f, 0});
        playRing = addSprite(playButton, "play1.png", {93, 0});
        if (playRing) {
            playRing->setAnchorPoint({0.5f, 0});
            playRing->runAction(ActionPatterns::rotateThrough({6, 0, -9, 0}, 0.3f));
        }
        if (eng::Sprite* spinner = addSprite(playButton, "play_btn2.png", {93, 93}, -1))
            spinner->runAction(ActionPatterns::spin(4));
    }

    auto makeItem = [&](const char* file, eng::Vec2 position, void (Splash::*callback)(eng::Ref*)) {
        auto item = eng::MenuItemImage::create(file, file, [this, callback](eng::Ref* sender) { (this->*callback)(sender); });
        item->setPosition(position);
        item->setScale(scaleMin);
        return item;
    };
    // Sound and more-games start 200 units below the bottom edge and info starts fully
    // transparent, so none of the three can be seen at first.
    auto sound = makeItem("BT_Sound.png", s.xy(104, -200), &Splash::onSound);
    auto more = makeItem("BT_Level_MoreApps.png", s.xy(667, -200), &Splash::onMoreGame);
    auto info = makeItem("BT_info.png", s.xy(384, 55), &Splash::onSocial);
    info->setOpacity(0);
    // The local references end with this method. After that the menu, itself a child of the layer,
    // keeps the items alive for these plain pointers.
    soundItem = sound.get();
    moreGamesItem = more.get();
    infoItem = info.get();

    auto m = eng::Menu::create({sound.get(), more.get(), info.get()});
    // With the menu at the origin, item positions are the layer's own coordinates.
    m->setPosition(0, 0);
    addChild(m, 0);
    menu = m.get();
}

void Splash::SoundChecking() { SoundSettings::startupCheck(soundItem); }

void Splash::onSound(eng::Ref*) {
    ButtonFeedback::press(soundItem, 0.9f, scaleMin);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The stored setting, not the audio state, decides the direction, and both branches store the
    // opposite value, so the next tap reverses this one.
    if (eng::Settings::instance().getBool(kKeyIsSound)) {
        SoundSettings::switchOff(soundItem);
    } else {
        // The title restarts the music from its beginning rather than resuming it.
        audio.playBackgroundMusic(SoundSettings::kMusic, true);
        audio.setEffectsVolume(1);
        SoundSettings::showImage(soundItem, SoundSettings::kSoundOnImage);
        eng::Settings::instance().setBool(kKeyIsSound, true);
    }
}

void Splash::onMoreGame(eng::Ref*) {
    ButtonFeedback::press(moreGamesItem, 0.9f, scaleMin);
    if (!AdmobHelper::isInternetConnected()) return;
    const std::string path = eng::FileUtils::instance().getWritablePath() + "moregame.json";
    const std::string saved = eng::FileUtils::instance().getStringFromFile(path);
    // The in-game page needs a saved list of at least 16 bytes and the images-loaded flag at 1.
    // Otherwise the store search opens and the title keeps its touch.
    if (saved.size() > 15 && isLoadedAllImageFromServer == 1) {
        isLoadMoreGames = true;
        TouchStatus(false);
        AlertIndex_MoreGame = 200;
        if (auto page = RingAlert_MoreGame::create()) addChild(page, 101, 1001);
    } else {
        AdmobHelper::showMoreApps(BuildConfig::kStoreMakerSearch);
    }
}

void Splash::onSocial(eng::Ref*) {
    ButtonFeedback::press(infoItem, 1.05f, scaleMin);
    TouchStatus(false);
    // Has to be set before create, which builds the kind named here; 3 is the social links.
    AlertIndexEx = 3;
    if (auto popup = RingAlertExtra::create()) addChild(popup, 105);
}

void Splash::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    touchPoint = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    eng::log("began: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);

    if (playButton && playButton->getBoundingBox().containsPoint(touchPoint)) {
        // Play also dismisses a poster that is still up, then locks touch so that a second tap
        // cannot schedule another start.
        isSplash = false;
        if (getChildByTag(102)) removeChildByTag(102);
        TouchStatus(false);
        eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
        if (auto burst = eng::ParticleSystem::create("fW_Yellow.plist")) {
            const eng::Size p = playButton->getContentSize();
            burst->setPosition(p.width / 2, p.height / 2);
            playButton->addChild(burst, 500);
            playBurst = burst.get();
        }
        playButton->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                    eng::ScaleTo::create(0.2f, 1.1f * scaleMin),
                                                    eng::ScaleTo::create(0.2f, scaleMin)));
        // The delay matches the button's bounce: 0.2 s wait, 0.2 s growing to 1.1 times and 0.2 s
        // back make 0.6 s.
        scheduleOnce([this](float dt) { Next_Wait(dt); }, 0.6f, "Next_Wait");
        return;
    }

    // Has to match the title's x in init. While the title still sits there, its entrance has not
    // begun and taps on the new-game icon are ignored.
    const float titleStartX = -260 * scaleX;
    if (isNewGameTextureLoaded && newGameFrame && newGameFrame->isVisible() &&
        newGameFrame->getBoundingBox().containsPoint(touchPoint) && titleSprite &&
        titleSprite->getPositionX() != titleStartX) {
        eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
        AdmobHelper::showMoreApps(webIconLink_Stable);
    }
}

void Splash::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    // Moves have no effect on the scene; the point is stored and logged, also in the title's own
    // coordinates, the space its parts are placed in.
    touchPoint = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    if (titleSprite) {
        const eng::Vec2 inTitle = titleSprite->convertToNodeSpace(touchPoint);
        eng::log("nodeTitle1: X= %f  and  Y=%f", inTitle.x, inTitle.y);
    }
}

void Splash::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}

void Splash::checkSchedule(float) {
    // While the poster shows, another web pop-up's close signal is taken but gives no touch back:
    // the title stays locked under the poster until the poster itself closes.
    if (isWebPosterLoaded == 1 && RingIndex == 20) RingIndex = 0;
    handshake.takeClosedSignal();
    // Something else may have switched touch on under the poster, as PlayEnable does when the
    // opening ends; this takes it away again on the next frame.
    if (isWebPosterLoaded == 1 && handshake.isMenuEnabled()) TouchStatus(false);
    // State 2 waits for playReady, so a poster closed early does not unlock an unfinished opening.
    // Moving on to 3 makes the unlock happen once.
    if (isWebPosterLoaded == 2 && playReady) {
        isWebPosterLoaded = 3;
        if (!handshake.isMenuEnabled()) TouchStatus(true);
    }
}

void Splash::onKeyReleased(eng::KeyCode, eng::Event*) {
    // A locked menu means a pop-up is open or the scene is leaving, so repeated key presses cannot
    // stack exit prompts. The key code is not checked: any released key gets here.
    if (!handshake.isMenuEnabled() || !playReady) return;
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    // Asked before the prompt opens, because the answer arrives later.
    AdmobHelper::isAvailAd();
    TouchStatus(false);
    AlertIndexEx = 51;
    if (auto popup = RingAlertExtra::create()) addChild(popup, 101);
}

void Splash::TouchStatus(bool on) { handshake.TouchStatus(on); }

void Splash::ForMoreAlert() {
    if (isPlayGoogleAccountIndex != 1 || !AdmobHelper::isInternetConnected()) return;
    TouchStatus(false);
    AlertIndex_MoreGame = 200;
    if (auto page = RingAlert_MoreGame::create()) {
        addChild(page, 101, 1001);
        // The page is created and attached, but at scale 0 and far off screen, so the player sees
        // nothing of it while touch is locked.
        page->setPosition(50000, 6000);
        page->setScale(0);
    }
}

void Splash::PlayEnable(float) {
    // Set first and regardless of the play button: the key handler and the poster's unlock in
    // checkSchedule both wait for it.
    playReady = true;
    TouchStatus(true);
    if (!playButton) return;
    if (auto stars = eng::ParticleSystem::create("giftShopSuccessStars-1.plist")) {
        const eng::Size p = playButton->getContentSize();
        stars->setPosition(p.width / 2, p.height / 2);
        playButton->addChild(stars, 50);
        playStars = stars.get();
    }
}

void Splash::Next_Wait(float) {
    // Marks the poster as dealt with, so that checkSchedule does not unlock the title while the
    // level is opening.
    isWebPosterLoaded = 3;
    // Picks the hand-off's row for level 1. It has to be set before the hand-off's first tick,
    // which comes 0.01 s after it is built and looks the tag up.
    loadingScreenTag = 1;
    TouchStatus(false);
    AlertIndexEx = 199;
    if (auto popup = RingAlertExtra::create()) addChild(popup, 101, 101);
}
