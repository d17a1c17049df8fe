#include "engine/render/NineSlice.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

std::array<SlicePiece, 9> SliceNine(const Rect& rect, const AtlasRegion& region,
                                    glm::vec2 spritePixels, float border, float borderScale) {
  // The border can be no more than half the sprite, nor drawn wider than half the rect.
  const glm::vec2 spriteBorder = glm::min(glm::vec2(std::max(border, 0.0f)), spritePixels * 0.5f);
  const glm::vec2 wanted = spriteBorder * std::max(borderScale, 0.0f);
  const glm::vec2 drawn = glm::min(wanted, glm::vec2(rect.width, rect.height) * 0.5f);
  const std::array<float, 4> xs{rect.x, rect.x + drawn.x, rect.x + rect.width - drawn.x,
                                rect.x + rect.width};
  const std::array<float, 4> ys{rect.y, rect.y + drawn.y, rect.y + rect.height - drawn.y,
                                rect.y + rect.height};
  // A border drawn smaller than wanted still shows the sprite's whole border, so the corner's
  // curve is scaled down rather than cut.
  glm::vec2 shown{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    if (drawn[axis] > 0.0f && spritePixels[axis] > 0.0f) {
      shown[axis] = spriteBorder[axis] / spritePixels[axis];
    }
  }
  const glm::vec2 span = region.topRight - region.bottomLeft;
  const std::array<float, 4> us{region.bottomLeft.x, region.bottomLeft.x + span.x * shown.x,
                                region.topRight.x - span.x * shown.x, region.topRight.x};
  const std::array<float, 4> vs{region.bottomLeft.y, region.bottomLeft.y + span.y * shown.y,
                                region.topRight.y - span.y * shown.y, region.topRight.y};
  std::array<SlicePiece, 9> pieces{};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      pieces[row * 3 + column] = {
          {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
          {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}};
    }
  }
  return pieces;
}

}  // namespace engine
