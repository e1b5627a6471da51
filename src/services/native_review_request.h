#pragma once
// The hook for the platform's in-app store review. This platform has none: it requests nothing
// and answers false. No component calls it; the rating window sends players to the store page.

class NativeReviewRequest {
 public:
  static bool MyRequestReview();
};
