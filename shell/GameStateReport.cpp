/*
 * Streams the globals into a single JSON object, each under its own variable name. Overloads of
 * put pick the JSON form from the C++ type, so most globals need one line, and a new global of a
 * supported type needs only another such line. The writer emits text as it is called, so the calls
 * fix the order of the keys, and each started array or object has to be ended before the next key.
 */
#include "shell/GameStateReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "shell/GameGlobals.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Globals declared int stay numbers even where the name reads like a flag: isWebPosterLoaded is 3
// at load, not true or false.
void put(Writer& w, const char* name, int v) { w.Key(name); w.Int(v); }
void put(Writer& w, const char* name, bool v) { w.Key(name); w.Bool(v); }
void put(Writer& w, const char* name, const std::string& v) { w.Key(name); w.String(v.c_str()); }
// Needed beside the std::string overload: without it a char pointer would convert to bool, which
// C++ prefers to building a std::string, and the class paths would be reported as true.
void put(Writer& w, const char* name, const char* v) { w.Key(name); w.String(v); }
// Reports only whether a texture is held, not anything about the image.
void put(Writer& w, const char* name, const eng::RefPtr<eng::Texture>& t) { w.Key(name); w.Bool(t != nullptr); }

// Taking the array by reference keeps its length N, so cupcake1_color comes out as [1,1,1,1] at
// load.
template <size_t N>
void put(Writer& w, const char* name, const int (&values)[N]) {
    w.Key(name);
    w.StartArray();
    for (int v : values) w.Int(v);
    w.EndArray();
}

// The catalogue's string tables, as far as they hold anything.
template <size_t N>
void put(Writer& w, const char* name, const std::string (&values)[N]) {
    // Only trailing empty entries are dropped, so positions still match the C++ indices: with just
    // element 1 filled, the result is an empty string followed by that text. A table with no text
    // gives an empty array.
    size_t used = N;
    while (used > 0 && values[used - 1].empty()) --used;
    w.Key(name);
    w.StartArray();
    for (size_t i = 0; i < used; ++i) w.String(values[i].c_str());
    w.EndArray();
}

}  // namespace

std::string gameGlobalsJson() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    put(w, "RingIndex", RingIndex);
    put(w, "AlertIndexEx", AlertIndexEx);
    put(w, "AlertIndex", AlertIndex);
    put(w, "AlertIndex_MoreGame", AlertIndex_MoreGame);
    put(w, "loadingScreenTag", loadingScreenTag);
    put(w, "indexScene", indexScene);
    // The atomics may be written from a Java thread meanwhile. Each load() reads one value, so
    // together they need not show the same moment.
    put(w, "requestVideoItemIndex", requestVideoItemIndex.load());
    put(w, "AdManage", AdManage);
    put(w, "IsBannerShow", IsBannerShow.load());
    put(w, "isAvail", isAvail.load());
    put(w, "isLoadChartBoost", isLoadChartBoost);
    put(w, "deviceOrientation", deviceOrientation);
    put(w, "bannerAdLocation", bannerAdLocation);
    put(w, "AccountNo", AccountNo);
    put(w, "BannerNo", BannerNo);
    put(w, "WhichGame", WhichGame);
    put(w, "BannerSec", BannerSec);
    put(w, "isSplash", isSplash);
    put(w, "isWebPosterLoaded", isWebPosterLoaded);
    put(w, "isDebug", isDebug);
    put(w, "isLoadMoreGames", isLoadMoreGames);
    put(w, "isLoadedAllImageFromServer", isLoadedAllImageFromServer);
    put(w, "isNewGameTextureLoaded", isNewGameTextureLoaded);
    put(w, "webNewGameTexture", webNewGameTexture);
    put(w, "webIconLink_Stable", webIconLink_Stable);
    put(w, "webStrIconURL1", webStrIconURL1);
    put(w, "webPosterURL", webPosterURL);
    put(w, "webPosterGameLink", webPosterGameLink);
    put(w, "var_Fruits_Pop_Selected_Fruits", var_Fruits_Pop_Selected_Fruits);
    put(w, "cupcake1_color", cupcake1_color);
    put(w, "cupcake2_color", cupcake2_color);
    put(w, "cupcake3_color", cupcake3_color);
    put(w, "cupcake4_color", cupcake4_color);
    put(w, "SelctedCupCake", SelctedCupCake);
    put(w, "SelectedFrost", SelectedFrost);
    put(w, "webStrIconURL", webStrIconURL);
    put(w, "webStrMoregameURL", webStrMoregameURL);
    put(w, "webStrName", webStrName);
    // Written out by hand because no put overload takes an array of textures: the array would
    // decay to a pointer and be reported as a single true. All 100 entries appear, without
    // trimming.
    w.Key("webTexture");
    w.StartArray();
    for (const auto& t : webTexture) w.Bool(t != nullptr);
    w.EndArray();
    put(w, "CallCount", CallCount);
    put(w, "isPlayGoogleAccountIndex", isPlayGoogleAccountIndex);
    put(w, "activityClassName", activityClassName);
    put(w, "InternetClassName", InternetClassName);
    w.EndObject();
    // Copied into the returned string, since the buffer is destroyed on return.
    return buffer.GetString();
}
