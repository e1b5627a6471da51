#pragma once
// Addresses the game opens: the store page, the maker's web page and social profiles. A settings
// asset of the scene, so nothing opened comes from anywhere else.

#include <string>

struct MySocialLinks {
  // The store's app-details page, ending in "id=": the package identifier follows.
  std::string StoreAppDetailsPrefix;
  // The app's package identifier in the store (the desktop build has no package of its own).
  std::string PackageIdentifier;
  std::string MakerWebPage;
  std::string FacebookProfileID;  // opened as fb://profile/<id> by the Facebook app
  std::string FacebookWebPage;
  std::string TwitterHandle;  // opened as twitter://user?screen_name=<handle>
  std::string TwitterWebPage;
};
