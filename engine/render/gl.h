#pragma once
// The one place that includes the GL ES 3 headers; only engine/render's own .cpp files include it
// (and the tests and benchmarks that read what the window shows or wait for the GPU).

#include <GLES3/gl3.h>
