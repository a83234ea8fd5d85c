#pragma once
// The one place the renderer includes GL: core 3.3 entry points linked directly on the
// desktop, OpenGL ES 3.0 (WebGL2) in the browser. The renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
