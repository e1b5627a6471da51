/*
 * Keeps no state, so callers may ask repeatedly, at any time.
 */
#include "engine/sdk/store_review.h"

namespace engine::sdk {
bool RequestStoreReview() {
  return false;
}
}  // namespace engine::sdk
