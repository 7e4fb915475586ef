#pragma once
// The browser build's GL is WebGL 2, which is OpenGL ES 3.0: its own header stands in for
// libepoxy's, which only loads the same functions on the desktop.
#include <GLES3/gl3.h>
