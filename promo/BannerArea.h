// The banner area every scene sets up in its init, written once: the platform banner shown (and
// `AdManage` false) or hidden (and `AdManage` true, no banner area), then the house-banner layer
// added at z 105 with tag 500.
#pragma once

#include "engine/scene/Node.h"

namespace BannerArea {

void setUp(eng::Node* layer, bool showBanner);

}  // namespace BannerArea
