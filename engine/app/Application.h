// The application host's view of the game: the game derives its application object from
// Application, whose constructor makes it the current application. The host calls the hooks on
// the main thread: initGLContextAttributes before it creates the GL view, onLaunch once after the
// GL context exists, then onEnterBackground / onEnterForeground as the app leaves and returns.
#pragma once

#include <memory>
#include <string>

namespace eng {

struct GLContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
    bool operator==(const GLContextAttributes&) const = default;
};

// The view the engine draws into. The host makes one for its window (or headless context); an
// application that finds none at launch makes one itself. Static attributes are used for every
// GL view created afterwards.
class GLView {
public:
    explicit GLView(std::string title) : title_(std::move(title)) {}
    const std::string& getTitle() const { return title_; }

    static void setGLContextAttributes(const GLContextAttributes& attrs);
    static GLContextAttributes getGLContextAttributes();

    // The engine's current view (null until the host or the application sets one).
    static GLView* current();
    static void setCurrent(std::unique_ptr<GLView> view);

private:
    std::string title_;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    // Sets the director's frame interval (the game does not override it).
    virtual void setAnimationInterval(float seconds);
    virtual void initGLContextAttributes() {}
};

}  // namespace eng
