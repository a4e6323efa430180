/*
 * Shows the saved photograph in a spinning white frame above a row of four buttons: home, more
 * games, save and share. Setup builds the background, touch listener, picture and menu, then ties
 * listener and menu together so that input can be switched for both. One second later a cached
 * poster is shown, or a load is requested if none is cached. A per-frame check turns the menu on
 * again after a closed signal. Saving renders the scene without its buttons to the picture file,
 * then waits through two short timers before the platform call that uses the file.
 */
#include "finish/LastScreen.h"

#include "engine/actions/Actions.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "engine/texture/Texture.h"
#include "promo/MyAds.h"
#include "promo/RingAlert.h"
#include "promo/MoreGamesButton.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/ButtonFeedback.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenManager.h"
#include "shell/SceneListeners.h"
#include "promo/BannerArea.h"

namespace {

constexpr const char* kCameraSound = "camera.mp3";
constexpr float kPressFactor = 0.9f;
constexpr float kSpinSeconds = 0.5f;
constexpr float kFrameScale = 0.95f;
constexpr float kPosterDelay = 1.0f;
constexpr float kSaveWait = 0.01f;
constexpr int kCachedPoster = 202;

// The button row, in the menu's order; positions are (x * scaleX, y * scaleY).
struct ButtonRow {
    const char* image;
    float x, y;
    void (LastScreen::*callback)(eng::Ref*);
    // Names the field that receives the created item, so the button's callback can later animate
    // it.
    eng::MenuItemImage* LastScreen::*member;
};

}  // namespace

eng::RefPtr<eng::Scene> LastScreen::createScene() {
    auto scene = eng::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

eng::RefPtr<LastScreen> LastScreen::create() { return eng::makeInit<LastScreen>(); }

// The size is read here because init and the layout methods derive their scales from it.
LastScreen::LastScreen() : visibleSize(eng::Director::getInstance()->getVisibleSize()) {}

LastScreen::~LastScreen() = default;

bool LastScreen::init() {
    if (!eng::Layer::init()) return false;
    indexScene = 1;
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    scaleX = s.scaleX;
    scaleY = s.scaleY;
    scaleMin = s.scaleMin;

    BannerArea::setUp(this, false);

    if (auto bg = eng::Sprite::create("main_bg.png")) {
        bg->setPosition(s.xy(384, 512));
        bg->setScale(scaleX, scaleY);
        addChild(bg, 0);
        background = bg.get();
    }

    touchListener = SceneListeners::listenToTouches(this);

    addPicture();
    addMenuItem();
    // Must follow the listener and the menu, since the handshake is given both pointers.
    handshake.bind(touchListener, menu);

    // Delayed by a second, so the half-second spin of the frame is over before a poster can cover
    // it.
    scheduleOnce([this](float dt) { CallIntertial(dt); }, kPosterDelay, "CallIntertial");
    schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");
    return true;
}

// Builds a nested tree, frame then picture then title, so the single action on the frame moves all
// three. Without the frame image there is no picture at all.
void LastScreen::addPicture() {
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    auto frame = eng::Sprite::create("whiteFrame.png");
    if (!frame) return;
    frame->setPosition(s.xy(384, 512));
    // Starts at nothing; the action at the end grows it to 0.95 of the screen scale.
    frame->setScale(0);
    addChild(frame, 0);
    outerFrame = frame.get();

    // Read afresh on every visit: a texture made here, owned by the picture sprite alone.
    const std::string path = eng::FileUtils::instance().getWritablePath() + kPictureFile;
    eng::RefPtr<eng::Texture> photo = eng::Texture::createFromFile(path);
    if (auto pic = eng::Sprite::create("whiteFrame.png")) {
        pic->setTexture(photo.get());
        // Given in the frame's own unscaled space, so no screen scaling is applied here; the
        // frame's scale carries over to its children.
        pic->setPosition(384, 512);
        // A negative z draws the picture behind its parent, leaving the frame's border on top.
        outerFrame->addChild(pic, -1);
        picture = pic.get();
        if (auto title = eng::Sprite::create("loading_title.png")) {
            title->setPosition(227, 817);
            title->setScale(0.6f);
            picture->addChild(title, 0);
        }
    }

    // Both actions run together for half a second, and a full 360 degree turn leaves the frame
    // upright.
    outerFrame->runAction(eng::Spawn::create(eng::RotateBy::create(kSpinSeconds, 360),
                                             eng::ScaleTo::create(kSpinSeconds, kFrameScale * scaleX,
                                                                  kFrameScale * scaleY)));
}

// Creates the buttons from a table, so a new button needs a row with its image, place, callback
// and field. Places are design coordinates, scaled by s.xy.
void LastScreen::addMenuItem() {
    static constexpr ButtonRow kButtons[] = {
        {"BT_Home.png", 324, 60, &LastScreen::onHome, &LastScreen::homeItem},
        {"BT_Level_MoreApps.png", 204, 60, &LastScreen::onMoreGame, &LastScreen::moreGamesItem},
        {"BT_Save.png", 564, 60, &LastScreen::onSaveToGallery, &LastScreen::saveItem},
        {"BT_Share.png", 444, 60, &LastScreen::onFacebook, &LastScreen::shareItem},
    };
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    auto m = eng::Menu::create();
    for (const ButtonRow& row : kButtons) {
        auto callback = row.callback;
        // The same image serves both states, because ButtonFeedback::press gives the visible
        // reaction.
        auto item = eng::MenuItemImage::create(row.image, row.image,
                                               [this, callback](eng::Ref* sender) { (this->*callback)(sender); });
        if (!item) continue;
        item->setPosition(s.xy(row.x, row.y));
        item->setScale(scaleMin);
        m->addChild(item);
        this->*row.member = item.get();
    }
    // With the menu at the origin, the items' positions are plain layer coordinates.
    m->setPosition(0, 0);
    // Above the picture at 0 and below the poster, which is added at 102.
    addChild(m, 50);
    menu = m.get();
}

void LastScreen::TouchStatus(bool on) { handshake.TouchStatus(on); }

// Runs once per visit. The saved turn number selects which poster's cache flag is read, and only a
// set flag shows a poster here.
void LastScreen::CallIntertial(float) {
    eng::Settings& settings = eng::Settings::instance();
    const int turn = settings.getInt(kKeyLastPosterWas);
    if (settings.getBool(settingKey(kKeyIsWebPosterLoadedInCache, turn))) {
        // Input goes off before the poster appears; checkSchedule enables the menu again after the
        // closed signal.
        TouchStatus(false);
        AlertIndex = kCachedPoster;
        if (auto poster = RingAlert::create()) addChild(poster, 102, 102);
    } else {
        AdmobHelper::loadChartBoost();
    }
}

void LastScreen::checkSchedule(float) {
    // The signal is asked for first, so it is polled on each frame even when there is no menu.
    if (handshake.takeClosedSignal() && menu) menu->setEnabled(true);
}

void LastScreen::onMoreGame(eng::Ref*) {
    ButtonFeedback::press(moreGamesItem, 1.05f, scaleMin);
    // The opener gets a way to switch this screen's input, so the layer need not know when that
    // has to happen.
    MoreGamesButton::open(this, [this](bool on) { TouchStatus(on); });
}

void LastScreen::onHome(eng::Ref*) {
    // Disabled first, so a second press cannot start another scene change while this one is under
    // way.
    if (menu) menu->setEnabled(false);
    ButtonFeedback::press(homeItem, kPressFactor, scaleMin);
    ScreenManager::onSplash();
}

void LastScreen::onFacebook(eng::Ref*) {
    ButtonFeedback::press(shareItem, kPressFactor, scaleMin);
    // The file as it is: the decorating level's photograph, or the screen saved here.
    AdmobHelper::ShareImageJNI();
}

// Order matters: the picture is queued first, and the platform save comes only after two waits of
// 0.01 s, enableMenu2 and then WaitToSaveFile.
void LastScreen::onSaveToGallery(eng::Ref*) {
    ButtonFeedback::press(saveItem, kPressFactor, scaleMin, kCameraSound);
    GenerateImage();
    scheduleOnce([this](float dt) { enableMenu2(dt); }, kSaveWait, "enableMenu2");
}

// Draws the whole scene into an off-screen target of the visible size and saves it as a JPEG under
// the name addPicture reads.
void LastScreen::GenerateImage() {
    // Hidden and shown again within this callback, so the buttons never leave the screen; the
    // draw and the save are queued and carried out at the engine's next rendering.
    if (menu) menu->setVisible(false);
    if (auto target = eng::RenderTexture::create(static_cast<int>(visibleSize.width),
                                                 static_cast<int>(visibleSize.height))) {
        target->begin();
        // Visits the parent, not this layer, so everything in the scene is drawn. The menu must be
        // hidden at this moment to stay out of the picture.
        target->visit(getParent());
        target->end();
        target->saveToFile(kPictureFile, eng::ImageFormat::JPEG);
    }
    if (menu) menu->setVisible(true);
}

// Waits one more frame so the file written at the last rendering is on disk.
void LastScreen::enableMenu2(float) {
    scheduleOnce([this](float dt) { WaitToSaveFile(dt); }, kSaveWait, "WaitToSaveFile");
}

// Last step of the save. Calling it straight from the button would come before the queued file is
// written.
void LastScreen::WaitToSaveFile(float) { AdmobHelper::SaveImageAndroidJNI(); }

// Touches on the picture do nothing; the buttons get theirs through the menu.
void LastScreen::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) {}

// Only logs the first touch's position; nothing on this screen is dragged.
void LastScreen::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    const eng::Vec2 p = touches.front()->getLocation();
    eng::log("Move: X= %f  and  Y=%f", p.x, p.y);
}

void LastScreen::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}

void LastScreen::onKeyReleased(eng::KeyCode, eng::Event*) {}
