// A small engine scene the hosts play when the library entry made no game application: a
// background and a few coloured squares that turn, move and pulse, so the window and the
// headless runner show real drawing either way. Main thread only.
#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Scene;
}

namespace host {

eng::RefPtr<eng::Scene> createDemoScene();

}  // namespace host
