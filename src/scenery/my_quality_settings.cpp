/*
 * Start picks a quality level and then sets single options over it; without current settings it
 * does nothing.
 */
#include "src/scenery/my_quality_settings.h"

#include "engine/render/quality_settings.h"

void MyQualitySettings::Start() {
  engine::QualitySettings* q = engine::QualitySettings::TryCurrent();
  if (!q) return;
  using Q = engine::QualitySettings;
  // Goes first so that the values below have the last word.
  q->SetQualityLevel(0);
  q->shadowDistance = 500;
  q->shadowResolution = Q::ShadowResolution::High;
  q->shadowProjection = Q::ShadowProjection::CloseFit;
  q->vSyncCount = 1;
  q->antiAliasing = 0;
  q->pixelLightCount = 1;
  q->anisotropicFiltering = Q::AnisotropicFiltering::Disable;
  q->targetFrameRate = 60;
}
