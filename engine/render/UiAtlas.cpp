#include "engine/render/UiAtlas.h"

#include <vector>

#include <epoxy/gl.h>

namespace engine {
namespace {

// Space around each picture so that filtering never reads a neighbour.
constexpr int kPadding = 1;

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
  if (shelfX_ + width + kPadding > kSide) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (width + kPadding > kSide || shelfY_ + height + kPadding > kSide) {
    return std::nullopt;
  }
  const int x = shelfX_ + kPadding;
  const int y = shelfY_ + kPadding;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Texture row 0 is the bottom; the picture's rows run from the top, so it is stored upside
  // down and its region's v runs downwards.
  if (width > 0 && height > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  shelfX_ = x + width;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  const float side = static_cast<float>(kSide);
  // bottomLeft is the picture's bottom-left: its last row, stored at y + height.
  return AtlasRegion{{static_cast<float>(x) / side, static_cast<float>(y + height) / side},
                     {static_cast<float>(x + width) / side, static_cast<float>(y) / side}};
}

}  // namespace engine
