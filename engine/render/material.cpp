/*
 * Stores a material's colours and numbers as lists of name and value pairs, searched from the
 * front by exact name. Setting a known name overwrites its value in place, so names stay unique
 * and keep the order they were first set in.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetColor(std::string_view name, const Color& color) {
  for (auto& [key, value] : colors_)
    if (key == name) {
      value = color;
      return;
    }
  // The name is copied, as the view may not outlive the call.
  colors_.emplace_back(std::string(name), color);
}

Color Material::GetColor(std::string_view name) const {
  for (const auto& [key, value] : colors_)
    if (key == name) return value;
  return Color(1, 1, 1, 1);
}

bool Material::HasColor(std::string_view name) const {
  for (const auto& entry : colors_)
    if (entry.first == name) return true;
  return false;
}

void Material::SetFloat(std::string_view name, float v) {
  for (auto& [key, value] : floats_)
    if (key == name) {
      value = v;
      return;
    }
  floats_.emplace_back(std::string(name), v);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (const auto& [key, value] : floats_)
    if (key == name) return value;
  return fallback;
}

}  // namespace engine
