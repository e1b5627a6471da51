#pragma once
// The font files the interface draws with, where Debian's packages put them (tools/setup.sh
// installs the packages; the browser build preloads the same files at the same paths,
// cmake/Web.cmake). Internal to engine/render.

#include <string>

namespace engine {

struct FontFile {
  std::string path;
  std::string package;  // the Debian package that installs it, named when it is missing
};

struct FontFiles {
  FontFile regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
  FontFile bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
  // Titles and numbers: a heavy geometric face that reads at a glance. Text asked in it is drawn
  // in `bold` while the file is missing.
  FontFile display{"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf",
                   "fonts-league-spartan"};
};

}  // namespace engine
