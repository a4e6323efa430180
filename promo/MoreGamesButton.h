// What the more-games button of a level and of the final screen does once pressed: with the
// in-app page in use and the device online, it opens the more-games page on the opener when the
// title has prepared it (isLoadMoreGames), else the store's search page for the maker's games;
// offline it does nothing. The button's own pop and sound stay with the caller.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace MoreGamesButton {

// `touchStatus` is the opener's TouchStatus, switched off before the page is added.
void open(eng::Node* opener, const std::function<void(bool)>& touchStatus);

}  // namespace MoreGamesButton
