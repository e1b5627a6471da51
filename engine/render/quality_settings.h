#pragma once
// The rendering quality the window applies: vertical sync becomes the swap interval,
// anti-aliasing the sample count of the frame's colour buffer, and the target frame rate a frame
// limiter. The shadow and light values are kept for completeness: the renderer draws one sun
// without shadow maps. Whoever runs the app owns one.

#include "engine/base/service.h"

namespace engine {

class QualitySettings : public Service<QualitySettings> {
 public:
  enum class ShadowResolution { Low, Medium, High, VeryHigh };
  enum class ShadowProjection { CloseFit, StableFit };
  enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

  QualitySettings() { SetCurrent(this); }
  ~QualitySettings() {
    if (TryCurrent() == this) SetCurrent(nullptr);
  }
  QualitySettings(const QualitySettings&) = delete;
  QualitySettings& operator=(const QualitySettings&) = delete;

  // Level 0 is the only level this game ships: the values below as they start.
  void SetQualityLevel(int level) { qualityLevel = level; }

  int qualityLevel = 0;
  float shadowDistance = 150;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  ShadowProjection shadowProjection = ShadowProjection::StableFit;
  int vSyncCount = 1;    // 0: no wait; n: every n-th vertical blank
  int antiAliasing = 0;  // samples: 0, 2, 4 or 8
  int pixelLightCount = 1;
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Disable;
  int targetFrameRate = -1;  // frames per second; -1: as fast as the swap allows
};

}  // namespace engine
