/*
 * Builds an overlay from scene objects: Root makes the canvas, Box and At place child elements
 * under a parent, and Fill, Text and ButtonOn add components to an element already placed. Nothing
 * here remembers a root, so the caller has to keep hold of it and destroy it; a scene load does
 * not.
 */
#include "engine/sdk/overlay.h"

namespace engine::sdk::overlay {

GameObject* Root(Scene& scene, const std::string& name, int sortOrderAbove, bool pixelUnits) {
  GameObject* root = scene.CreateObject(name);
  auto* canvas = root->AddComponent<Canvas>();
  if (pixelUnits) {
    canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(1);
  } else {
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetMatchWidthOrHeight(0.5f);
  }
  // The added part orders the roots among themselves: the share sheet passes 6 and gets 30006.
  canvas->sortOrder = kSortOrder + sortOrderAbove;
  canvas->platformOverlay = true;
  scene.KeepAcrossSceneLoads(root);
  return root;
}

RectTransform* Box(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchorMin,
                   Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  auto* rect = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  // With anchors spanning the parent's width, a left offset of 60 and a right one of -60 leave 60
  // units free on each side.
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return rect;
}

RectTransform* At(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                  Vec2 position, Vec2 size) {
  auto* rect = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchors(anchor, anchor);
  // Both anchors are the same point, so the size delta is the whole size.
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

Image* Fill(GameObject* element, Color color, Image::Shape shape, float cornerRadius) {
  auto* image = element->AddComponent<Image>();
  image->color = color;
  image->shape = shape;
  image->cornerRadius = cornerRadius;
  return image;
}

Label* Text(GameObject* element, const std::string& text, float size, Color color, bool bold,
            TextAlign align) {
  auto* label = element->AddComponent<Label>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->bold = bold;
  label->align = align;
  return label;
}

Button* ButtonOn(GameObject* element, Color color, Image::Shape shape, float cornerRadius,
                 std::function<void()> onClick) {
  Fill(element, color, shape, cornerRadius);
  auto* button = element->AddComponent<Button>();
  button->onClick.AddSceneListener(std::move(onClick));
  return button;
}

}  // namespace engine::sdk::overlay
