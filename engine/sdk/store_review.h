#pragma once
// The platform's in-app store-review request. This platform offers none: it requests nothing and
// answers false, and the game sends players to the store page instead.

namespace engine::sdk {
bool RequestStoreReview();
}
