/*
 * Gives the shared globals their storage and load-time values, and builds the numbered settings
 * keys.
 */
#include "shell/GameGlobals.h"

#include <cstdio>

int RingIndex = 0;
int AlertIndexEx = 0;
int AlertIndex = 0;
int AlertIndex_MoreGame = 0;
int loadingScreenTag = 0;
int indexScene = 0;
// Starting at 1 means that myCppFunction unlocks item 1 if it runs before another item is chosen.
std::atomic<int> requestVideoItemIndex{1};

bool AdManage = false;
std::atomic<bool> IsBannerShow{false};
std::atomic<bool> isAvail{false};
bool isLoadChartBoost = false;
int deviceOrientation = 0;
int BannerNo = 1;
int WhichGame = 0;
int BannerSec = 0;

bool isSplash = true;
int isWebPosterLoaded = 3;
bool isDebug = false;
bool isLoadMoreGames = false;
int isLoadedAllImageFromServer = 0;
bool isNewGameTextureLoaded = false;
eng::RefPtr<eng::Texture> webNewGameTexture;
std::string webIconLink_Stable;
std::string webStrIconURL1[100];
std::string webPosterURL;
std::string webPosterGameLink;

int var_Fruits_Pop_Selected_Fruits[6] = {0, 0, 0, 0, 0, 0};
// Layers start with flavour id 1, unlike the pouring list above, where 0 marks an empty place.
int cupcake1_color[4] = {1, 1, 1, 1};
int cupcake2_color[4] = {1, 1, 1, 1};
int cupcake3_color[4] = {1, 1, 1, 1};
int cupcake4_color[4] = {1, 1, 1, 1};
int SelctedCupCake = 1;
int SelectedFrost = 1;

std::string webStrIconURL[100];
std::string webStrMoregameURL[100];
std::string webStrName[100];
eng::RefPtr<eng::Texture> webTexture[100];

// format needs exactly one integer placeholder. The buffer holds 95 characters and a terminator;
// snprintf cuts a longer key short.
std::string settingKey(const char* format, int number) {
    char key[96];
    std::snprintf(key, sizeof key, format, number);
    return key;
}
