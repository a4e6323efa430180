/*
 * Reads and writes the poster rotation straight through the settings store and keeps no copy in
 * memory, so a change shows at the next call. Keys that belong to one turn come from settingKey,
 * given a pattern and the turn number.
 */
#include "promo/PosterRotation.h"

#include "engine/settings/Settings.h"
#include "shell/GameGlobals.h"

namespace PosterRotation {

int currentTurn() { return eng::Settings::instance().getInt(kKeyGetPosterTurnIndex); }

int lastClosedTurn() { return eng::Settings::instance().getInt(kKeyLastPosterWas); }

bool isCached(int turn) {
    return eng::Settings::instance().getBool(settingKey(kKeyIsWebPosterLoadedInCache, turn));
}

void dropCachedPoster(int turn) {
    eng::Settings::instance().setBool(settingKey(kKeyIsWebPosterLoadedInCache, turn), false);
}

std::string storedLink(int turn) {
    return eng::Settings::instance().getString(settingKey(kKeyWebPosterGameLink, turn));
}

void storeLink(int turn, const std::string& link) {
    eng::Settings::instance().setString(settingKey(kKeyWebPosterGameLink, turn), link);
}

// Turn 4 gives 5; turn 5 gives 6, above kTurns, so 1. A missing key's 0 also gives 1.
int nextTurn(int turn) {
    const int next = turn + 1;
    return next > kTurns ? 1 : next;
}

void closeTurn(int turn) {
    eng::Settings& settings = eng::Settings::instance();
    settings.setBool(settingKey(kKeyIsWebPosterLoadedInCache, turn), true);
    settings.setInt(kKeyLastPosterWas, turn);
    settings.setInt(kKeyGetPosterTurnIndex, nextTurn(turn));
}

std::string posterFileName(int turn) { return settingKey("webPoster%d.png", turn); }

}  // namespace PosterRotation
