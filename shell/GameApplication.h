// The game's application object: the host's hooks at launch, on going to the background and
// on coming back. Created once by the library entry and kept for the life of the process.
#pragma once

#include "engine/app/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void initGLContextAttributes() override;
};
