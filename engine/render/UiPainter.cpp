#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/HouseAd.h"
#include "engine/core/Engine.h"
#include "engine/render/HouseAdLayout.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Png.h"
#include "engine/services/Assets.h"
#include "engine/services/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// How a button shows that it is held down or cannot be pressed.
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledShade = 0.55f;
constexpr float kDisabledAlpha = 0.7f;

glm::vec3 Greyed(glm::vec3 colour) {
  const float luminance = glm::dot(colour, glm::vec3(0.299f, 0.587f, 0.114f));
  return glm::mix(glm::vec3(luminance), colour, 0.25f) * kDisabledShade;
}

const Button* NearestButton(const Object& object) {
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const auto* button = at->GetComponent<Button>()) {
      return button;
    }
  }
  return nullptr;
}

// Greedy word wrap of one paragraph at `width` pixels; a word longer than a line stands alone.
void Wrap(Font& font, const std::u32string& paragraph, float width, int pixelSize,
          std::vector<std::u32string>& lines) {
  std::u32string line;
  std::size_t at = 0;
  while (at <= paragraph.size()) {
    std::size_t end = paragraph.find(U' ', at);
    if (end == std::u32string::npos) {
      end = paragraph.size();
    }
    const std::u32string word = paragraph.substr(at, end - at);
    const std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (!line.empty() && font.LineWidth(candidate, pixelSize) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    at = end + 1;
  }
  lines.push_back(line);
}

}  // namespace

UiPainter::UiPainter(Engine& engine, UiAtlas& atlas, Font& font)
    : engine_(engine), atlas_(atlas), font_(font) {}

void UiPainter::Begin(glm::vec2 screen) {
  screen_ = screen;
  vertices_.clear();
}

void UiPainter::PaintScene() {
  const std::vector<Object*> roots = engine_.RootObjects();
  for (const Object* root : roots) {
    if (root->GetComponent<RectTransform>()) {
      PaintObject(*root);
    }
  }
  PaintOverlays();
}

void UiPainter::PaintObject(const Object& object) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
    const Rect rect = rectTransform->ScreenRect();
    const Button* button = NearestButton(object);
    const bool disabled = button && !button->interactable;
    if (const auto* image = object.GetComponent<Image>(); image && image->Enabled()) {
      glm::vec4 colour = image->Rgba();
      if (disabled) {
        colour = {Greyed(colour), colour.a};
      } else if (button && &button->GetObject() == &object) {
        const auto* events = engine_.Find<EventSystem>();
        if (events && events->IsPressed(*button)) {
          colour = {glm::vec3(colour) * kPressedShade, colour.a};
        }
      }
      Rect filled = rect;
      filled.width *= std::clamp(image->fillAmount, 0.0f, 1.0f);
      const std::optional<AtlasRegion> sprite =
          image->sprite.empty() ? std::nullopt : Sprite(image->sprite);
      if (sprite && image->border > 0.0f) {
        const glm::vec2 pixels =
            glm::abs(sprite->topRight - sprite->bottomLeft) * static_cast<float>(UiAtlas::kSide);
        for (const SlicePiece& piece :
             SliceNine(filled, *sprite, pixels, image->border, image->borderScale)) {
          Quad(piece.rect, piece.region, colour);
        }
      } else {
        Quad(filled, sprite ? *sprite : atlas_.White(), colour);
      }
    }
    if (const auto* text = object.GetComponent<Text>(); text && text->Enabled()) {
      glm::vec4 colour = text->Rgba();
      if (disabled) {
        colour.a *= kDisabledAlpha;
      }
      const int alignment = static_cast<int>(text->Alignment());
      if (const float shadow = std::clamp(text->shadow, 0.0f, 1.0f) * colour.a; shadow > 0.0f) {
        const float offset = std::max(1.0f, std::round(static_cast<float>(text->fontSize) / 18.0f));
        PaintText(text->text, {rect.x + offset, rect.y - offset, rect.width, rect.height},
                  text->fontSize, {0.0f, 0.0f, 0.0f, shadow}, alignment);
      }
      PaintText(text->text, rect, text->fontSize, colour, alignment);
    }
  }
  for (const Object* child : object.Children()) {
    PaintObject(*child);
  }
}

void UiPainter::PaintOverlays() {
  for (const Object* root : engine_.RootObjects()) {
    if (!root->ActiveInHierarchy()) {
      continue;
    }
    if (const auto* ad = root->GetComponent<HouseAd>()) {
      PaintHouseAd(ad->placement, {static_cast<float>(ad->width), static_cast<float>(ad->height)},
                   ad->kind);
    }
  }
  for (const Object* root : engine_.RootObjects()) {
    if (const auto* busy = root->GetComponent<BusyOverlay>(); busy && root->ActiveInHierarchy()) {
      PaintBusy(busy->style);
    }
  }
}

void UiPainter::PaintBusy(const std::string& style) {
  constexpr int kDots = 12;
  const bool small = style == BusyStyleName(BusyStyle::Small);
  const float radius = small ? 18.0f : 36.0f;
  const float dot = small ? 6.0f : 10.0f;
  // Below the middle, where a screen's own message does not sit.
  const glm::vec2 centre{screen_.x * 0.5f, screen_.y * 0.3f};
  // The bright dot goes round once a second, in unscaled time so a frozen game still spins.
  const double turns = engine_.Time().UnscaledNow();
  const int lead = static_cast<int>(std::floor((turns - std::floor(turns)) * kDots));
  for (int i = 0; i < kDots; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kDots;
    const glm::vec2 at = centre + radius * glm::vec2(std::sin(angle), std::cos(angle));
    const int behind = (lead - i + kDots) % kDots;
    const float alpha = 1.0f - 0.07f * static_cast<float>(behind);
    PaintRect({at.x - dot * 0.5f, at.y - dot * 0.5f, dot, dot}, {1.0f, 1.0f, 1.0f, alpha});
  }
}

void UiPainter::PaintHouseAd(const std::string& placement, glm::vec2 bannerSize,
                             const std::string& kind) {
  const HouseAdLayout layout = LayOutHouseAd(screen_, placement, bannerSize);
  if (layout.fullScreen) {
    PaintRect({0.0f, 0.0f, screen_.x, screen_.y}, {0.0f, 0.0f, 0.0f, 0.8f});
  }
  PaintRect(layout.card, {0.93f, 0.89f, 0.78f, 1.0f});
  const Rect inner{layout.card.x + 6.0f, layout.card.y + 6.0f, layout.card.width - 12.0f,
                   layout.card.height - 12.0f};
  PaintRect(inner, {0.16f, 0.33f, 0.18f, 1.0f});
  const glm::vec4 ink{1.0f, 0.97f, 0.88f, 1.0f};
  if (layout.fullScreen) {
    PaintText("Advertisement",
              {inner.x, inner.y + inner.height * 0.55f, inner.width, inner.height * 0.3f},
              std::max(24, static_cast<int>(inner.height * 0.12f)), ink,
              static_cast<int>(TextAlignment::MiddleCentre));
    PaintText(kind == "Rewarded" ? "Watch to the end for your reward" : "Thanks for playing",
              {inner.x, inner.y + inner.height * 0.25f, inner.width, inner.height * 0.25f},
              std::max(16, static_cast<int>(inner.height * 0.06f)), ink,
              static_cast<int>(TextAlignment::MiddleCentre));
    PaintRect(layout.close, {0.1f, 0.1f, 0.1f, 0.9f});
    PaintText("X", layout.close, static_cast<int>(layout.close.height * 0.6f), ink,
              static_cast<int>(TextAlignment::MiddleCentre));
  } else {
    PaintText("Advertisement", inner, std::max(12, static_cast<int>(inner.height * 0.5f)), ink,
              static_cast<int>(TextAlignment::MiddleCentre));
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
  const std::u32string decoded = DecodeUtf8(text);
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (start <= decoded.size()) {
    std::size_t end = decoded.find(U'\n', start);
    if (end == std::u32string::npos) {
      end = decoded.size();
    }
    Wrap(font_, decoded.substr(start, end - start), rect.width, pixelSize, lines);
    start = end + 1;
  }
  const LineMetrics metrics = font_.Metrics(pixelSize);
  const float blockHeight =
      metrics.ascent + metrics.descent + metrics.lineHeight * static_cast<float>(lines.size() - 1);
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
  const glm::vec2 a{rect.x, rect.y};
  const glm::vec2 b{rect.x + rect.width, rect.y + rect.height};
  const glm::vec2 uvA = region.bottomLeft;
  const glm::vec2 uvB = region.topRight;
  vertices_.insert(vertices_.end(), {{a, uvA, colour},
                                     {{b.x, a.y}, {uvB.x, uvA.y}, colour},
                                     {b, uvB, colour},
                                     {a, uvA, colour},
                                     {b, uvB, colour},
                                     {{a.x, b.y}, {uvA.x, uvB.y}, colour}});
}

std::optional<AtlasRegion> UiPainter::Sprite(const std::string& name) {
  if (const auto found = sprites_.find(name); found != sprites_.end()) {
    return found->second;
  }
  std::optional<AtlasRegion> region;
  const Assets* assets = engine_.Find<Assets>();
  const std::string file = "sprites/" + name + ".png";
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
