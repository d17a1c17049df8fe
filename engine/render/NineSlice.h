#pragma once
/// Cuts a framed sprite's quad into nine, so that its corners keep their size and its edges
/// and middle stretch; internal to the renderer.

#include <array>

#include <glm/vec2.hpp>

#include "engine/render/UiAtlas.h"
#include "engine/ui/Rect.h"

namespace engine {

/// One of the nine pieces: where it is drawn and the part of the sprite it shows.
struct SlicePiece {
  Rect rect;
  AtlasRegion region;
};

/// The nine pieces of `region` (a sprite of `spritePixels`) drawn over `rect`, its border
/// `border` sprite pixels wide on each side, shown `borderScale` screen pixels per sprite
/// pixel. A rect too small for two borders shrinks them to fit, so corners never overlap.
/// Rows go bottom to top, columns left to right; empty pieces have no width or height.
std::array<SlicePiece, 9> SliceNine(const Rect& rect, const AtlasRegion& region,
                                    glm::vec2 spritePixels, float border, float borderScale);

}  // namespace engine
