#pragma once
// Blends the sky's two-colour gradient from one colour pair to another: each pair shows for 10 s,
// then the colours blend over 2 s to a pair drawn at random from the pool.

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "src/scenery/my_color_pair.h"

class MyColorShifter : public engine::Component {
 public:
  enum class MyState { Idle = 0, Lerping = 1 };

  bool Flip = false;
  bool ForceColor = false;
  int ForcedColorPairIndex = 0;
  MyState myState = MyState::Idle;
  float IdleTimer = 0;
  float LerpTimer = 0;
  std::vector<const MyColorPair*> AllColorPairs;
  std::vector<const MyColorPair*> ColorPairs;
  const MyColorPair* CurrentFirstPair = nullptr;
  const MyColorPair* CurrentSecondPair = nullptr;
  engine::MeshRenderer* Renderer = nullptr;
  engine::Material* Material = nullptr;

  const MyColorPair* MyNextPair();
  void MySetColor(const engine::Color& topColor, const engine::Color& bottomColor);
  void MyStartLerp();
  void MyStartIdle();
  void MyNextLerp();

  float IdleTimeDuration() const { return IdleTimeDuration_; }
  float LerpTimeDuration() const { return LerpTimeDuration_; }

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  float IdleTimeDuration_ = 10;
  float LerpTimeDuration_ = 2;
};
