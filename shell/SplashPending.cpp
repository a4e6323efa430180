// Stand-in until the title scene's sources land: an empty title scene.
#include "shell/Splash.h"

eng::RefPtr<eng::Scene> Splash::createScene() { return eng::Scene::create(); }
