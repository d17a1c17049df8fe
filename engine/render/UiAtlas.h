#pragma once
/// One RGBA texture holding every glyph and sprite the UI draws, so the whole UI is one draw;
/// internal to the renderer (needs a current GL context).

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A place in the atlas: the texture coordinates of a picture's bottom-left and top-right
/// corners as it is drawn (v runs downwards in the texture).
struct AtlasRegion {
  glm::vec2 bottomLeft{0.0f};
  glm::vec2 topRight{0.0f};
};

/// Packs pictures into shelves of a fixed-size texture; full is full (the game's glyphs and
/// sprites fit many times over).
class UiAtlas {
 public:
  /// Side of the square texture in pixels.
  static constexpr int kSide = 2048;

  UiAtlas();
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  /// Copies a `width` × `height` picture of RGBA bytes (rows from the top) into the atlas, or
  /// nullopt when it does not fit any more.
  std::optional<AtlasRegion> Add(int width, int height, const std::uint8_t* rgba);
  /// A few opaque white texels, for plain coloured quads.
  AtlasRegion White() const { return white_; }
  /// The GL texture name.
  unsigned Texture() const { return texture_; }

 private:
  unsigned texture_ = 0;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  AtlasRegion white_;
};

}  // namespace engine
