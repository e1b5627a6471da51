#pragma once
// The interface icons, drawn in code as signed distance shapes, and the pieces they are made of,
// for a game drawing icons of its own (RegisterIcon). Distances are in the icon's square
// [-1, 1]², y up, negative inside.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/ui_icons.h"

namespace engine::icons {

float Circle(Vec2 p, Vec2 centre, float radius);
float Box(Vec2 p, Vec2 centre, Vec2 half, float round = 0);
// A segment from a to b, radius r thick.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
// Any simple polygon.
float Polygon(Vec2 p, std::initializer_list<Vec2> corners);
float Ring(Vec2 p, Vec2 centre, float radius, float thickness);
// An arc of a ring: the part whose direction from the centre lies within halfAngle of dirAngle.
float Arc(Vec2 p, Vec2 centre, float radius, float thickness, float dirAngle, float halfAngle);
float Union(std::initializer_list<float> distances);
// a with b cut out of it.
float Cut(float a, float b);

// Signed distance from (x, y) to the icon's shape, in the icon's square [-1, 1]², y up;
// negative inside.
float Distance(UiIcon icon, float x, float y);
// White RGBA pixels of size × size, rows top first, alpha from the shape with a soft pixel edge.
void Rasterise(UiIcon icon, int size, std::vector<uint8_t>& rgba);

}  // namespace engine::icons
