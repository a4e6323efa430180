/*
 * Creates scenes that take the director's visible size when init runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() { return makeInit<Scene>(); }

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace eng
