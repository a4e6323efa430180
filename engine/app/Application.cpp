/*
 * Keeps the current application, GL view and context attributes in file-local globals behind
 * static accessors. The application is only pointed to, while the view is owned here and destroyed
 * when another replaces it.
 */
#include "engine/app/Application.h"

#include "engine/scene/Director.h"

namespace eng {
namespace {
Application* g_current = nullptr;
GLContextAttributes g_attrs;
std::unique_ptr<GLView> g_view;
}  // namespace

GLView* GLView::current() { return g_view.get(); }
void GLView::setCurrent(std::unique_ptr<GLView> view) { g_view = std::move(view); }

void GLView::setGLContextAttributes(const GLContextAttributes& attrs) { g_attrs = attrs; }
GLContextAttributes GLView::getGLContextAttributes() { return g_attrs; }

Application::Application() { g_current = this; }

Application::~Application() {
    // Destroying an older application must not unregister a newer one.
    if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

void Application::setAnimationInterval(float seconds) { Director::getInstance()->setAnimationInterval(seconds); }

}  // namespace eng
