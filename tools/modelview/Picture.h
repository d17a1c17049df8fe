#pragma once
// A tiny software rasteriser: orthographic, depth-tested, lit pictures of posed triangles, for
// preview sheets and for checking silhouettes.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "tools/modelview/PosedModel.h"

namespace modelview {

// Side: from the animal's right (-X), its head to the right. Front: from +Z, facing it.
// Top: from above, head up. ThreeQuarter: from front-right and a little above.
enum class View { Side, Front, Top, ThreeQuarter };

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom
  std::vector<bool> covered;      // a triangle drew this pixel

  Picture(int w, int h, glm::vec3 background);
  bool Covered(int x, int y) const { return covered[static_cast<std::size_t>(y * width + x)]; }
};

// `centre` (world) lands in the middle of a `size`-pixel square that spans `metresAcross`.
// `ground` fills the ground below y = 0 behind the model (side and front views).
Picture Draw(const std::vector<Triangle>& triangles, View view, glm::vec3 centre,
             float metresAcross, int size, bool ground = false);

// Copies `cell` into `sheet` with its top-left corner at (x, y).
void Paste(Picture& sheet, const Picture& cell, int x, int y);

// Writes an 8-bit RGB PNG (stored, not compressed: these are previews). False on failure.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace modelview
