// A GL ES 2.0 context and the surface it draws to: the desktop window (SdlWindowContext) or a
// hidden one for the headless runner and the tests (OffscreenContext). The renderer only needs
// the drawable's size and a current context; the host swaps buffers. Main thread only.
#pragma once

namespace eng {

class GLContext {
public:
    virtual ~GLContext() = default;
    // Makes this context current on the calling thread.
    virtual bool makeCurrent() = 0;
    // Shows the frame drawn (a no-op where nothing is shown).
    virtual void swapBuffers() = 0;
    // Size of the default framebuffer in pixels.
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
};

}  // namespace eng
