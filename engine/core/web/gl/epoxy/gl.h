// The renderer's GL header in the browser build: WebGL 2 is OpenGL ES 3.0, whose functions
// Emscripten links directly, so the names libepoxy gives the desktop build come from the ES 3
// header, and the context is never a desktop GL one.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
