/*
 * Passes the request to the engine's store-review call and returns its answer.
 */
#include "src/services/native_review_request.h"

#include "engine/sdk/store_review.h"

bool NativeReviewRequest::MyRequestReview() {
  return engine::sdk::RequestStoreReview();
}
