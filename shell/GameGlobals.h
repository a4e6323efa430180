// The game-wide state: the process-wide variables through which scenes, pop-ups and callbacks
// talk, with their values at load (never persisted), and the keys of the persistent settings
// store. Main thread only, except the flags that the native exports write from a thread of the
// Java layer (isAvail, IsBannerShow) and requestVideoItemIndex, which they read: those are
// atomics. The "never changed" values are constants.
#pragma once

#include "engine/base/Ref.h"
#include "engine/texture/Texture.h"

#include <atomic>
#include <string>

// Pop-up and flow signals.
extern int RingIndex;               // 20 = a pop-up has closed; the opener resets it to 0
extern int AlertIndexEx;            // kind of the next RingAlertExtra: 3, 51, 52, 199
extern int AlertIndex;              // web poster mode: 201 fetch and show, 202 from the cache
extern int AlertIndex_MoreGame;     // 200 = the more-games page is wanted
extern int loadingScreenTag;        // level that the next loading hand-off opens
extern int indexScene;              // 0 while the title scene is current, else 1
extern std::atomic<int> requestVideoItemIndex;  // item the next watched video unlocks (1 at load)

// Ads and banner area.
extern bool AdManage;               // true = the current scene has no banner area
extern std::atomic<bool> IsBannerShow;  // true = no platform banner is up: house banners show
extern std::atomic<bool> isAvail;       // an interstitial is ready in the Java layer
extern bool isLoadChartBoost;       // alternates on every title visit
extern int deviceOrientation;       // 1 landscape, 2 portrait (set at launch)
inline constexpr int bannerAdLocation = 2;  // banner area at the bottom of the screen
inline constexpr int AccountNo = 1;         // art set of the house banners
extern int BannerNo;                // house banner on show, 1-3
extern int WhichGame;               // house-banner rotation step
extern int BannerSec;               // 0.1-s ticks since the last rotation

// Title scene, web poster and new-game icon.
extern bool isSplash;               // the title scene is still current: web callbacks may act
extern int isWebPosterLoaded;       // 1 poster showing, 2 web pop-up gone, 3 idle
extern bool isDebug;
extern bool isLoadMoreGames;        // the more-games page may open from a level
extern int isLoadedAllImageFromServer;  // 1 = the more-games catalogue is complete
extern bool isNewGameTextureLoaded;
extern eng::RefPtr<eng::Texture> webNewGameTexture;  // kept for the rest of the run
extern std::string webIconLink_Stable;
extern std::string webStrIconURL1[100];  // only element 1 is used
extern std::string webPosterURL;
extern std::string webPosterGameLink;

// Recipe state.
extern int var_Fruits_Pop_Selected_Fruits[6];  // flavour ids in pouring order; 0 = empty
extern int cupcake1_color[4];       // flavour of layers 0-3 of cup 1, layer 0 at the bottom
extern int cupcake2_color[4];
extern int cupcake3_color[4];
extern int cupcake4_color[4];
extern int SelctedCupCake;          // the chosen cup, 1-4
extern int SelectedFrost;           // the chosen frosting, 1-10

// More-games catalogue (owned by the cross-promotion subsystem).
extern std::string webStrIconURL[100];
extern std::string webStrMoregameURL[100];
extern std::string webStrName[100];
extern eng::RefPtr<eng::Texture> webTexture[100];  // each icon is held for the rest of the run
inline constexpr int CallCount = 16;              // games shown and icons downloaded
inline constexpr int isPlayGoogleAccountIndex = 1;  // 1 = use the in-app more-games page

// Java class paths (slash-separated) of the app's activity class.
inline constexpr const char* activityClassName = "com/tovrel/vellora/CupcakeActivity";
inline constexpr const char* InternetClassName = "com/tovrel/vellora/CupcakeActivity";

// Settings keys. A "%d" key takes a decimal number without leading zeros (settingKey below).
inline constexpr const char* kKeyIsFirstTime = "isFirstTime";
inline constexpr const char* kKeyIsSound = "isSound";
inline constexpr const char* kKeyGetPosterTurnIndex = "getPosterTurnIndex";
inline constexpr const char* kKeyLastPosterWas = "lastPosterWas";
inline constexpr const char* kKeyIsWebPosterLoadedInCache = "isWebPosterLoadedInCache%d";
inline constexpr const char* kKeyWebPosterGameLink = "webPosterGameLink%d";
inline constexpr const char* kKeyV4VC_PlayVideo = "V4VC_PlayVideo%d";

// A "%d" key filled in with `number`, e.g. settingKey(kKeyV4VC_PlayVideo, 12).
std::string settingKey(const char* format, int number);
