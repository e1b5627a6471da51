#pragma once
// Comparing drawn frames with stored reference images. The references are kept at a quarter of
// the side (small in the repository, and the averaging smooths away the one-pixel edge noise that
// differs between GL drivers); a pixel counts as different when a channel is off by more than a
// tolerance, and a few such pixels are allowed, fewer than a moved hoop or button makes.
//
// BANKSHOT_UPDATE_GOLDENS=1 writes the drawn frames over the references instead of comparing.
// On a mismatch the drawn image, the reference and a difference image (the reference dimmed, the
// differing pixels red) are left in the build folder, and the failure names them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace golden {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows top first
};

// A frame of full size reduced by factor on each side (area averaging).
Image Downscale(const std::vector<uint8_t>& rgb, int width, int height, int factor);
bool ReadPng(const std::filesystem::path& path, Image& image);
bool WritePng(const std::filesystem::path& path, const Image& image);

struct Difference {
  bool sameSize = false;
  int differing = 0;  // pixels with a channel off by more than the tolerance
  int worst = 0;      // the largest channel difference
  Image picture;      // the reference dimmed, differing pixels red
};
Difference Compare(const Image& expected, const Image& actual, int tolerance);

struct Limits {
  int tolerance = 40;                 // of 255, per channel
  double differingFraction = 0.0005;  // of the image's pixels
};

// Empty when actual matches the reference named name (or the references were being refreshed);
// otherwise what differs and where the images were left.
std::string Check(const std::string& name, const Image& actual, Limits limits = {});

}  // namespace golden
