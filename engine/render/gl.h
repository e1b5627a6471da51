#pragma once
// The one place that includes the GL ES 3 headers; only engine/render's own .cpp files include it.

#include <GLES3/gl3.h>
