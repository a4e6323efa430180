// The title scene: the loading show, the title with its cakes and play button, the sound,
// more-games and info buttons, and the title's part of the cross-promotion. Every home button
// returns here. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "engine/input/EventListener.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Sprite.h"
#include "promo/WebFetchChain.h"
#include "shell/PopupHandshake.h"

namespace eng {
class ParticleSystem;
class ProgressTimer;
class SkeletonNode;
}  // namespace eng

class Splash : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<Splash> create();
    Splash();
    ~Splash() override;

    bool init() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    void addMenuItem();
    void SoundChecking();
    void onSound(eng::Ref* sender);
    void onMoreGame(eng::Ref* sender);
    void onSocial(eng::Ref* sender);
    void checkSchedule(float dt);
    void TouchStatus(bool on);
    void ForMoreAlert();
    void PlayEnable(float dt);
    void Next_Wait(float dt);

    // The loading show and the entrance.
    void Generatebird();
    void updateLines(float dt);
    void DelaySound(int sound);

    // The new-game icon: its nodes, and its steps of the web fetch chain.
    void requestNewGameIconWeb();
    void writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName);
    void loadDataWithRapidJson(eng::HttpResponse* response);
    void getProfilePictureFromServer(const char* url);

    const char* typeName() const override { return "Splash"; }

    // Read by tests and the headless runner.
    bool isPlayReady() const { return playReady; }
    int getLoadingTicks() const { return loadingTicks; }
    eng::ProgressTimer* getLoadingBar() const { return loadingBar; }
    eng::Menu* getMenu() const { return menu; }
    eng::Sprite* getPlayButton() const { return playButton; }
    eng::Sprite* getTitleSprite() const { return titleSprite; }
    eng::Node* getLoadingLayer() const { return loadingLayer; }
    eng::Sprite* getNewGameFrame() const { return newGameFrame; }
    eng::Sprite* getNewGameIcon() const { return newGameIcon; }

private:
    void startEntrance();
    // The new-game list and its icon image (SplashNewGameIcon.cpp).
    WebFetchChain makeNewGameChain();
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void onNewGameIconCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void useNewGameList(const std::vector<WebFetchChain::Entry>& entries);
    void useNewGameTexture(eng::RefPtr<eng::Texture> texture);

    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
    float scaleX = 0, scaleY = 0, scaleMin = 0;
    float slackY = 0;
    bool playReady = false;

    eng::Sprite* background = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::Sprite* titleParts[4] = {};
    eng::Sprite* cake1 = nullptr;
    eng::Sprite* cake2 = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* playRing = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemImage* soundItem = nullptr;
    eng::MenuItemImage* moreGamesItem = nullptr;
    eng::MenuItemImage* infoItem = nullptr;
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;
    eng::RefPtr<eng::EventListenerKeyboard> keyListener;
    eng::Vec2 touchPoint;
    eng::ParticleSystem* playBurst = nullptr;
    eng::ParticleSystem* playStars = nullptr;
    PopupHandshake handshake;

    eng::Layer* loadingLayer = nullptr;
    eng::SkeletonNode* loadingSkeleton = nullptr;
    eng::ProgressTimer* loadingBar = nullptr;
    int loadingTicks = 0;

    eng::Vec2 iconPlace;
    // New-game icon members (filled by the cross-promotion's icon code).
    eng::Sprite* newGameFrame = nullptr;
    eng::Sprite* newGameIcon = nullptr;
    eng::RefPtr<eng::HttpRequest> iconRequest = eng::make<eng::HttpRequest>();
    std::string savedFilePath;
    WebFetchChain newGameChain{makeNewGameChain()};  // after savedFilePath, which it writes
};
