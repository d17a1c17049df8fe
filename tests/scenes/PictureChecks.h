#pragma once
// Reading screenshots: colours, areas of widgets in picture rows, and shares of pixels.

#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Png.h"
#include "engine/ui/Rect.h"

namespace scenes::test {

inline glm::vec3 Colour(std::uint32_t rgba) {
  return glm::vec3(static_cast<float>((rgba >> 24) & 0xff), static_cast<float>((rgba >> 16) & 0xff),
                   static_cast<float>((rgba >> 8) & 0xff)) /
         255.0f;
}

// A rect of the picture in its own rows (from the top), clipped to it.
struct Area {
  int left, top, right, bottom;  // right and bottom excluded
};

// The screen rect (from the bottom) of a widget on a screen `height` pixels high, shrunk by
// `inset` pixels, in picture rows.
inline Area PictureArea(const engine::Rect& rect, int height, int inset = 4) {
  return {static_cast<int>(rect.x) + inset, height - static_cast<int>(rect.y + rect.height) + inset,
          static_cast<int>(rect.x + rect.width) - inset, height - static_cast<int>(rect.y) - inset};
}

inline glm::vec3 Mean(const engine::Picture& picture, const Area& area) {
  glm::vec3 sum{0.0f};
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      sum += Colour(picture.At(x, y));
      ++count;
    }
  }
  return count ? sum / static_cast<float>(count) : sum;
}

// Share of the area's pixels for which `test` holds.
template <class Test>
float Share(const engine::Picture& picture, const Area& area, Test test) {
  int hits = 0;
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      hits += test(Colour(picture.At(x, y))) ? 1 : 0;
      ++count;
    }
  }
  return count ? static_cast<float>(hits) / static_cast<float>(count) : 0.0f;
}

// Pixels that differ between two pictures of the same view.
inline std::vector<glm::ivec2> Changed(const engine::Picture& with,
                                       const engine::Picture& without) {
  std::vector<glm::ivec2> changed;
  for (int y = 0; y < with.height; ++y) {
    for (int x = 0; x < with.width; ++x) {
      if (glm::length(Colour(with.At(x, y)) - Colour(without.At(x, y))) > 0.08f) {
        changed.push_back({x, y});
      }
    }
  }
  return changed;
}

}  // namespace scenes::test
