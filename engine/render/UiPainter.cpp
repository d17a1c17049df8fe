#include "engine/render/UiPainter.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Png.h"
#include "engine/services/Assets.h"
#include "engine/services/BusyIndicator.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// How a button shows that it is held down or cannot be pressed.
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledShade = 0.55f;
constexpr float kDisabledAlpha = 0.7f;

// Blends three parts luminance with one part of the original colour, then darkens the result. Pure
// red has luminance 0.299, so it mixes to about (0.47, 0.22, 0.22) and ends near (0.26, 0.12,
// 0.12).
glm::vec3 Greyed(glm::vec3 colour) {
  const float luminance = glm::dot(colour, glm::vec3(0.299f, 0.587f, 0.114f));
  return glm::mix(glm::vec3(luminance), colour, 0.25f) * kDisabledShade;
}

}  // namespace

// The engine, atlas and font are held by reference and must outlive the painter.
UiPainter::UiPainter(Engine& engine, UiAtlas& atlas, Font& font)
    : engine_(engine), atlas_(atlas), font_(font) {}

void UiPainter::Begin(glm::vec2 screen) {
  screen_ = screen;
  vertices_.clear();
}

void UiPainter::Paint(const UiDrawList& list) {
  for (const UiDrawItem& item : list.Items()) {
    PaintItem(item);
  }
  for (const Object* root : engine_.RootObjects()) {
    if (const auto* busy = root->GetComponent<BusyOverlay>(); busy && root->ActiveInHierarchy()) {
      PaintBusy(busy->style);
    }
  }
}

void UiPainter::PaintItem(const UiDrawItem& item) {
  turnPivot_ = item.pivot;
  const float angle = glm::radians(item.rotation);
  turn_ = {std::cos(angle), std::sin(angle)};
  glm::vec4 colour = item.colour;
  if (item.kind == UiDrawItem::Kind::Image) {
    if (item.disabled) {
      colour = {Greyed(colour), colour.a};
    } else if (item.pressed) {
      colour = {glm::vec3(colour) * kPressedShade, colour.a};
    }
    Rect filled = item.rect;
    filled.width *= item.fill;
    const std::optional<AtlasRegion> sprite =
        item.sprite.empty() ? std::nullopt : Sprite(item.sprite);
    Quad(filled, sprite ? *sprite : atlas_.White(), colour);
  } else {
    if (item.disabled) {
      colour.a *= kDisabledAlpha;
    }
    PaintText(item.text, item.rect, item.fontSize, colour, static_cast<int>(item.alignment));
  }
  turn_ = {1.0f, 0.0f};
}

void UiPainter::PaintBusy(const std::string& style) {
  constexpr int kDots = 12;
  // Any text other than the name of the small style selects the large spinner.
  const bool small = style == BusyStyleName(BusyStyle::Small);
  const float radius = small ? 18.0f : 36.0f;
  const float dot = small ? 6.0f : 10.0f;
  // Below the middle, where a screen's own message does not sit.
  const glm::vec2 centre{screen_.x * 0.5f, screen_.y * 0.3f};
  // The bright dot goes round once a second, in unscaled time so a frozen game still spins.
  const double turns = engine_.Time().UnscaledNow();
  // The fraction of the current second picks the lead dot, 0 to 11: at 7.25 seconds it is 0.25 *
  // 12 = 3.
  const int lead = static_cast<int>(std::floor((turns - std::floor(turns)) * kDots));
  for (int i = 0; i < kDots; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kDots;
    // Sine for x and cosine for y place dot 0 at the top and run clockwise, so dot 3 is at the
    // right.
    const glm::vec2 at = centre + radius * glm::vec2(std::sin(angle), std::cos(angle));
    // Adding kDots keeps the remainder from going negative: with lead 2 and dot 5 it is 9, giving
    // alpha 0.37. The faintest dot, 11 behind, still has 0.23.
    const int behind = (lead - i + kDots) % kDots;
    const float alpha = 1.0f - 0.07f * static_cast<float>(behind);
    PaintRect({at.x - dot * 0.5f, at.y - dot * 0.5f, dot, dot}, {1.0f, 1.0f, 1.0f, alpha});
  }
}

void UiPainter::PaintRect(const Rect& rect, glm::vec4 colour) {
  Quad(rect, atlas_.White(), colour);
}

void UiPainter::PaintText(const std::string& text, const Rect& rect, int pixelSize,
                          glm::vec4 colour, int alignment) {
  if (text.empty() || pixelSize <= 0 || colour.a <= 0.0f) {
    return;
  }
  const std::vector<std::u32string> lines = font_.WrapLines(text, rect.width, pixelSize);
  const LineMetrics metrics = font_.Metrics(pixelSize);
  const float blockHeight = font_.BlockHeight(lines.size(), pixelSize);
  const int row = alignment / 3;     // 0 upper, 1 middle, 2 lower
  const int column = alignment % 3;  // 0 left, 1 centre, 2 right
  float top = rect.y + rect.height;
  if (row == 1) {
    top = rect.y + (rect.height + blockHeight) * 0.5f;
  } else if (row == 2) {
    top = rect.y + blockHeight;
  }
  float baseline = std::round(top - metrics.ascent);
  for (const std::u32string& line : lines) {
    const float width = font_.LineWidth(line, pixelSize);
    float pen = rect.x;
    if (column == 1) {
      pen = rect.x + (rect.width - width) * 0.5f;
    } else if (column == 2) {
      pen = rect.x + rect.width - width;
    }
    pen = std::round(pen);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Glyph& glyph = font_.GlyphOf(line[i], pixelSize);
      if (glyph.size.x > 0.0f) {
        Quad({pen + glyph.bearing.x, baseline + glyph.bearing.y - glyph.size.y, glyph.size.x,
              glyph.size.y},
             glyph.region, colour);
      }
      pen += glyph.advance;
      if (i + 1 < line.size()) {
        pen += font_.Kerning(line[i], line[i + 1], pixelSize);
      }
    }
    baseline -= std::round(metrics.lineHeight);
  }
}

void UiPainter::Quad(const Rect& rect, const AtlasRegion& region, glm::vec4 colour) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || colour.a <= 0.0f) {
    return;
  }
  // Corners counter-clockwise from the bottom-left, turned about the item's pivot.
  const auto corner = [&](float x, float y) {
    const glm::vec2 d = glm::vec2(x, y) - turnPivot_;
    return turnPivot_ + glm::vec2(turn_.x * d.x - turn_.y * d.y, turn_.y * d.x + turn_.x * d.y);
  };
  const glm::vec2 a = corner(rect.x, rect.y);
  const glm::vec2 b = corner(rect.x + rect.width, rect.y);
  const glm::vec2 c = corner(rect.x + rect.width, rect.y + rect.height);
  const glm::vec2 d = corner(rect.x, rect.y + rect.height);
  const glm::vec2 uvA = region.bottomLeft;
  const glm::vec2 uvB = region.topRight;
  vertices_.insert(vertices_.end(), {{a, uvA, colour},
                                     {b, {uvB.x, uvA.y}, colour},
                                     {c, uvB, colour},
                                     {a, uvA, colour},
                                     {c, uvB, colour},
                                     {d, {uvA.x, uvB.y}, colour}});
}

std::optional<AtlasRegion> UiPainter::Sprite(const std::string& name) {
  // Failures are cached as well, so a bad name costs one file read and one warning, not one per
  // frame.
  if (const auto found = sprites_.find(name); found != sprites_.end()) {
    return found->second;
  }
  std::optional<AtlasRegion> region;
  const Assets* assets = engine_.Find<Assets>();
  const std::string file = "sprites/" + name + ".png";
  // A missing Assets module becomes an ordinary Failure and takes the same warning path as an
  // unreadable file.
  Result<std::string> bytes =
      assets ? assets->LoadText(file) : Result<std::string>(Failure{file + ": no data folder"});
  if (bytes) {
    if (Result<Picture> picture = DecodePng(*bytes, file)) {
      region = atlas_.Add(picture->width, picture->height, picture->rgba.data());
      if (!region) {
        engine_.GetLog().Warning(file + ": no room left in the UI atlas; drawn as a plain colour");
      }
    } else {
      engine_.GetLog().Warning(picture.Error() + "; drawn as a plain colour");
    }
  } else {
    engine_.GetLog().Warning(bytes.Error() + "; drawn as a plain colour");
  }
  return sprites_.emplace(name, region).first->second;
}

}  // namespace engine
