// The web-poster rotation kept in the settings store: five turns, 1 to 5, each with its own
// cache flag, stored store link and poster file, the current turn and the turn closed last.
// A missing key reads false, 0 or the empty string. Main thread only.
#pragma once

#include <string>

namespace PosterRotation {

inline constexpr int kTurns = 5;

// "getPosterTurnIndex": the current turn (whatever the store holds, even out of 1..5).
int currentTurn();
// "lastPosterWas": the turn of the title poster closed last.
int lastClosedTurn();

// "isWebPosterLoadedInCache%d" of a turn.
bool isCached(int turn);
// Clears a turn's cache flag: its saved poster no longer goes with its stored link.
void dropCachedPoster(int turn);
// "webPosterGameLink%d" of a turn.
std::string storedLink(int turn);
void storeLink(int turn, const std::string& link);

// The close of a title poster of `turn`: its cache flag set, "lastPosterWas" = turn and the
// current turn moved on (after 5 back to 1).
void closeTurn(int turn);
int nextTurn(int turn);

// "webPoster%d.png": the file a turn's poster is saved as in the writable folder.
std::string posterFileName(int turn);

}  // namespace PosterRotation
