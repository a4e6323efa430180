// The web poster: a full-screen pop-up that drops a poster of another of the maker's games in
// from below over a dimmed scene. Its mode is fixed at creation by AlertIndex:
// - 201, title poster: fetches the poster list, takes the current turn's poster from the cache
//   or downloads it (then saves it as "webPoster%d.png"), shows it; a tap on it opens the
//   promoted game's store page; closing it moves the five-turn rotation on (PosterRotation).
// - 202, final-screen poster: shows the cached poster of the turn closed last; a tap does nothing.
// Opener's side: AlertIndex = 201 or 202, create(), add at z 102 with tag 102. The pop-up raises
// RingIndex 20 when it closes or fails. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/texture/Sprite.h"
#include "engine/widgets/Button.h"
#include "promo/WebFetchChain.h"

struct PosterLayout;

class RingAlert : public eng::Layer {
public:
    // Null when the layer cannot init. Set AlertIndex first.
    static eng::RefPtr<RingAlert> create();

    RingAlert();
    ~RingAlert() override;

    bool init() override;
    // The poster tap (title poster only).
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);

    // Click callback of the close button: the closing animation, then onwebCloseDelay.
    void onwebClose(eng::Ref* sender);
    // End of the closing animation: the close signal and removal.
    void onwebCloseDelay();
    // End of a downloaded poster's drop-in: renders the poster into "webPoster%d.png".
    void generatePosterImage();
    // Switches the pop-up's own touch listener, nothing else.
    void TouchStatus(bool on);
    // Nothing to add: the close button is a widget.
    void addMenuItem();

    // The web fetch chain's poster steps.
    void writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName);
    void loadDataWithRapidJson(eng::HttpResponse* response);
    void getProfilePictureFromServer(const char* url);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void onImageDownloaded(eng::HttpClient* client, eng::HttpResponse* response);

    const char* typeName() const override { return "RingAlert"; }

    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
    float scaleX = 1, scaleY = 1, scaleMin = 1;
    eng::Sprite* poster = nullptr;
    eng::Button* closeButton = nullptr;
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;
    std::string savedFilePath;

private:
    const PosterLayout& layout() const;
    // A layout point on screen. The landscape table is given for a 1024 x 768 screen (its points
    // centre the poster there), so it is read in that space; portrait uses scaleX and scaleY.
    eng::Vec2 design(float x, float y) const;

    // Poster sprite, close button and touch listener, hidden until a poster arrives.
    void buildPosterFrame();
    // The show step: the texture on the poster, the backdrop fading in, the drop-in; a
    // downloaded poster is saved at the end of it.
    void showPoster(eng::Texture* texture, bool downloaded);
    // The cached poster file of `turn` shown (not saved again).
    void showCachedPoster(int turn);
    // Title poster: the poster list has been read.
    void onPosterList(const std::vector<WebFetchChain::Entry>& entries);
    // A failed or unusable poster list: the close signal without anything visible closing.
    void closeAtOnce();

    WebFetchChain chain;
};
