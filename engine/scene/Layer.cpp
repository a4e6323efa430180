/*
 * Creates layers that take the director's visible size when init runs.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

RefPtr<Layer> Layer::create() { return makeInit<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace eng
