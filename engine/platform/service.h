#pragma once
// Moved to engine/base/service.h with the rest of the bottom layer; this forward stays until the
// branches written before the move have landed.
#include "engine/base/service.h"
