#pragma once
// The screen subsystem's second scene singleton; it carries nothing of its own.

#include "src/core/my_singleton.h"

class MyScreenDimensions : public MySingleton<MyScreenDimensions> {};
