/*
 * Converts the stored view points through the Director on each call, without caching the result.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace eng {

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(view_); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(viewStart_); }

}  // namespace eng
