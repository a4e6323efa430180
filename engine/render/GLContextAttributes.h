// The framebuffer and context attributes every GL context of the engine asks SDL for: GL ES 2.0,
// RGBA8, depth 24, stencil 8, double buffered, no multisampling. Call before creating a window.
// Main thread only.
#pragma once

namespace eng {

void setEngineGLAttributes();

}  // namespace eng
