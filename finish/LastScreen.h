// The final screen: the photograph of the decorated cupcake ("RenderedImage.jpg" in the writable
// folder) in a white frame that spins in, with the title on it, and a row of four buttons: more
// games, home, share and save. Save renders the whole screen without its buttons into the picture
// file again and, two one-shot waits later, asks the Java layer to put it in the gallery; share
// hands the file to the Java layer as it is. One second after opening, the screen shows the cached
// web poster of the turn closed last, or asks for an interstitial. No key listener: the back key
// does nothing here. Main thread only.
#pragma once

#include <vector>

#include "engine/input/EventListener.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Sprite.h"
#include "shell/PopupHandshake.h"

class LastScreen : public eng::Layer {
public:
    // The picture the decorating level leaves behind and save writes again.
    static constexpr const char* kPictureFile = "RenderedImage.jpg";

    static eng::RefPtr<eng::Scene> createScene();
    // Null when the layer cannot init.
    static eng::RefPtr<LastScreen> create();
    LastScreen();
    ~LastScreen() override;

    bool init() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    // Never called: the screen adds no key listener.
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    void addMenuItem();
    // 1 s after init: the cached poster, or an interstitial.
    void CallIntertial(float dt);
    // Every frame: a closed pop-up gives touch and buttons back.
    void checkSchedule(float dt);
    // Touch listener and button menu together.
    void TouchStatus(bool on);

    void onMoreGame(eng::Ref* sender);
    void onHome(eng::Ref* sender);
    void onFacebook(eng::Ref* sender);
    void onSaveToGallery(eng::Ref* sender);

    // The save chain: render and queue the file, wait, wait, then the Java save.
    void GenerateImage();
    void enableMenu2(float dt);
    void WaitToSaveFile(float dt);

    const char* typeName() const override { return "LastScreen"; }

    // Read by tests and the headless runner.
    eng::Menu* getMenu() const { return menu; }
    eng::Sprite* getOuterFrame() const { return outerFrame; }
    eng::Sprite* getPicture() const { return picture; }
    eng::MenuItemImage* getHomeItem() const { return homeItem; }
    eng::MenuItemImage* getMoreGamesItem() const { return moreGamesItem; }
    eng::MenuItemImage* getShareItem() const { return shareItem; }
    eng::MenuItemImage* getSaveItem() const { return saveItem; }
    eng::EventListenerTouchAllAtOnce* getTouchListener() const { return touchListener.get(); }

private:
    // The photograph decoded straight from the file (never through the texture cache), under the
    // frame image, with the title on it.
    void addPicture();

    eng::Size visibleSize;
    float scaleX = 1, scaleY = 1, scaleMin = 1;

    eng::Sprite* background = nullptr;
    eng::Sprite* outerFrame = nullptr;
    eng::Sprite* picture = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemImage* homeItem = nullptr;
    eng::MenuItemImage* moreGamesItem = nullptr;
    eng::MenuItemImage* saveItem = nullptr;
    eng::MenuItemImage* shareItem = nullptr;
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;
    PopupHandshake handshake;
};
