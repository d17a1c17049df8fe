#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

namespace engine {
namespace {

// Space between pictures so that filtering never reads a neighbour: each picture's edge
// texels are repeated into the texel around it.
constexpr int kPadding = 2;

// The picture with its edge texels repeated one texel outwards on every side, so a picture
// stretched over the screen does not fade into the clear texels around it at its edges.
std::vector<std::uint8_t> WithEdges(int width, int height, const std::uint8_t* rgba) {
  const int wide = width + 2;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(wide) * (height + 2) * 4);
  for (int y = 0; y < height + 2; ++y) {
    const int from = std::clamp(y - 1, 0, height - 1);
    for (int x = 0; x < wide; ++x) {
      const int column = std::clamp(x - 1, 0, width - 1);
      const std::uint8_t* texel = rgba + (static_cast<std::size_t>(from) * width + column) * 4;
      std::copy(texel, texel + 4, out.begin() + (static_cast<std::ptrdiff_t>(y) * wide + x) * 4);
    }
  }
  return out;
}

}  // namespace

UiAtlas::UiAtlas() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSide) * kSide * 4, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::vector<std::uint8_t> white(std::size_t{4} * 4 * 4, 255);
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): an empty atlas has room for it
  const AtlasRegion block = *Add(4, 4, white.data());
  // The middle of the block: filtering there reads white only.
  const glm::vec2 middle = (block.bottomLeft + block.topRight) * 0.5f;
  white_ = {middle, middle};
}

UiAtlas::~UiAtlas() { glDeleteTextures(1, &texture_); }

std::optional<AtlasRegion> UiAtlas::Add(int width, int height, const std::uint8_t* rgba) {
  // A picture takes its padding before it and its repeated edge after it.
  if (shelfX_ + kPadding + width + 1 > kSide) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (kPadding + width + 1 > kSide || shelfY_ + kPadding + height + 1 > kSide) {
    return std::nullopt;
  }
  const int x = shelfX_ + kPadding;
  const int y = shelfY_ + kPadding;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Texture row 0 is the bottom; the picture's rows run from the top, so it is stored upside
  // down and its region's v runs downwards.
  if (width > 0 && height > 0) {
    const std::vector<std::uint8_t> edged = WithEdges(width, height, rgba);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, width + 2, height + 2, GL_RGBA,
                    GL_UNSIGNED_BYTE, edged.data());
  }
  shelfX_ = x + width;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  const float side = static_cast<float>(kSide);
  // bottomLeft is the picture's bottom-left: its last row, stored at y + height.
  return AtlasRegion{{static_cast<float>(x) / side, static_cast<float>(y + height) / side},
                     {static_cast<float>(x + width) / side, static_cast<float>(y) / side}};
}

}  // namespace engine
