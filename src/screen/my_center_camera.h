#pragma once
// Frames the game camera every frame so the whole playfield shows between the reserved bands: the
// unsafe screen edges, the interface bands at the top and bottom, and the banner's height at the
// bottom. Also scales the background quad to fill the view and insets one stretched interface
// rectangle clear of the unsafe edges and the banner. Nothing is cached between runs.

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "src/core/my_singleton.h"

class MyCenterCamera : public MySingleton<MyCenterCamera> {
 public:
  engine::Camera* myCamera = nullptr;
  // Its local scale x, y is the playfield's size in world units, its position the centre.
  engine::GameObject* myObjectToCenter = nullptr;
  engine::GameObject* myBackground = nullptr;  // a 1×1 quad
  float myTop = 0;     // output: world units of the band above the playfield
  float myBottom = 0;  // output: world units of the band below it
  engine::Canvas* myCanvas = nullptr;
  engine::RectTransform* myRectToResize = nullptr;  // optional
  float myCanvasEdge_Top = 0;                       // canvas units
  float myCanvasEdge_Bottom = 0;                    // canvas units, above the banner
  float myAdHeight = 0;                             // output: pixels reserved for the banner
  float myCanvasScale = 0;                          // output: the canvas scale factor last read

  void MyUpdateScreen();
  // The banner-loaded event's handler: the layout is recomputed, whatever loaded says.
  void MyAdMob_BannerLoaded(bool loaded);
  int CalculateBannerHeight();
  // round(dpi / 160) × 50, halves to even; 0 for a density the platform cannot tell.
  static int MyBannerHeightForDpi(float dpi);
  float SafeArea_Top();
  float SafeArea_Bottom();
  void MyScaleCanvas();

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool warnedTooShort_ = false;
};
