/*
 * Shrinks drawn frames and judges them against stored PNG references. Check drives the rest:
 * ReadPng loads the reference, Compare counts the pixels that are off, and the outcome becomes an
 * empty string or a message. The output folder is written to only when a check fails. Pixels are
 * three bytes each with no padding between rows, which the stb calls and the pixel loop both rely
 * on.
 */
#include "tests/golden/golden_image.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace golden {

Image Downscale(const std::vector<uint8_t>& rgb, int width, int height, int factor) {
  Image out;
  // The division drops the remainder, so 1170 by a factor of 4 gives 292; the floor of 1 keeps a
  // tiny frame from becoming an empty image.
  out.width = std::max(1, width / factor);
  out.height = std::max(1, height / factor);
  out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
  stbir_resize_uint8(rgb.data(), width, height, 0, out.rgb.data(), out.width, out.height, 0, 3);
  return out;
}

bool ReadPng(const std::filesystem::path& path, Image& image) {
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (!pixels) return false;
  image.rgb.assign(pixels, pixels + size_t(image.width) * size_t(image.height) * 3);
  stbi_image_free(pixels);
  return true;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  return stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                        image.width * 3) != 0;
}

Difference Compare(const Image& expected, const Image& actual, int tolerance) {
  Difference d;
  d.sameSize = expected.width == actual.width && expected.height == actual.height;
  // The loop below uses one offset for both buffers, so it needs equal sizes; on this return the
  // picture stays empty and the counts stay 0.
  if (!d.sameSize) return d;
  d.picture = expected;
  for (size_t p = 0; p < expected.rgb.size(); p += 3) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(int(expected.rgb[p + c]) - int(actual.rgb[p + c])));
    d.worst = std::max(d.worst, worst);
    uint8_t* out = &d.picture.rgb[p];
    // The test is strict: with a tolerance of 40, a pixel off by exactly 40 still passes.
    if (worst > tolerance) {
      ++d.differing;
      out[0] = 255, out[1] = 0, out[2] = 0;
    } else {
      for (size_t c = 0; c < 3; ++c) out[c] = uint8_t(out[c] / 4);
    }
  }
  return d;
}

std::string Check(const std::string& name, const Image& actual, Limits limits) {
  const std::filesystem::path reference =
      std::filesystem::path(BANKSHOT_GOLDEN_DIR) / (name + ".png");
  const std::filesystem::path out = std::filesystem::path(BANKSHOT_GOLDEN_OUT);
  if (const char* update = std::getenv("BANKSHOT_UPDATE_GOLDENS"); update && *update == '1') {
    if (!WritePng(reference, actual)) return "could not write " + reference.string();
    return {};
  }
  const std::filesystem::path drawn = out / (name + "-actual.png");
  std::ostringstream why;
  Image expected;
  if (!ReadPng(reference, expected)) {
    WritePng(drawn, actual);
    why << "no reference image " << reference << " (drawn image: " << drawn
        << "); make it with BANKSHOT_UPDATE_GOLDENS=1";
    return why.str();
  }
  const Difference d = Compare(expected, actual, limits.tolerance);
  // Rounds down: 270x480 pixels at 0.0005 give 64.8, so 64 may differ.
  const int allowed = int(limits.differingFraction * double(expected.width * expected.height));
  // The size must be tested too, because images of unequal size report 0 differing pixels.
  if (d.sameSize && d.differing <= allowed) return {};
  const std::filesystem::path diff = out / (name + "-diff.png");
  WritePng(drawn, actual);
  WritePng(out / (name + "-expected.png"), expected);
  if (!d.sameSize) {
    why << name << " is " << actual.width << "x" << actual.height << ", its reference "
        << expected.width << "x" << expected.height;
  } else {
    WritePng(diff, d.picture);
    why << name << ": " << d.differing << " pixels differ by more than " << limits.tolerance
        << " (at most " << allowed << " may; worst " << d.worst << "); difference image " << diff;
  }
  why << "; drawn image " << drawn << ". If the change is meant, refresh the references with "
      << "BANKSHOT_UPDATE_GOLDENS=1 ctest --preset release -R Golden";
  return why.str();
}

}  // namespace golden
