#pragma once
/// Turns the frame's UI draw list, the busy indicator and the stats read-out into one list of
/// textured quads; internal to the renderer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Font.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;
class UiDrawList;
struct UiDrawItem;

/// One corner of a UI quad: screen pixels (origin bottom-left), atlas coordinates, colour.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 colour;
};

/// Builds the UI's quads for a frame, in draw order (later on top).
class UiPainter {
 public:
  /// `font` draws every text; sprites are read from "sprites/NAME.png" in the data folder.
  UiPainter(Engine& engine, UiAtlas& atlas, Font& font);

  /// Starts a frame for a screen of `screen` pixels.
  void Begin(glm::vec2 screen);
  /// Paints the UI's items in their order, then the busy indicator above them.
  void Paint(const UiDrawList& list);
  /// A text block in `rect`, aligned as TextAlignment `alignment`, wrapped at its width.
  void PaintText(const std::string& text, const Rect& rect, int pixelSize, glm::vec4 colour,
                 int alignment);
  /// A plain quad.
  void PaintRect(const Rect& rect, glm::vec4 colour);

  /// Two triangles a quad, six vertices each.
  const std::vector<UiVertex>& Vertices() const { return vertices_; }

 private:
  void PaintItem(const UiDrawItem& item);
  void PaintBusy(const std::string& style);
  void Quad(const Rect& rect, const AtlasRegion& region, glm::vec4 colour);
  std::optional<AtlasRegion> Sprite(const std::string& name);

  Engine& engine_;
  UiAtlas& atlas_;
  Font& font_;
  glm::vec2 screen_{0.0f};
  // The rotation quads are turned by (cosine, sine) about turnPivot_, while an item is painted.
  glm::vec2 turn_{1.0f, 0.0f};
  glm::vec2 turnPivot_{0.0f};
  std::vector<UiVertex> vertices_;
  // Sprites read so far; nullopt for names that could not be read (warned about once).
  std::map<std::string, std::optional<AtlasRegion>, std::less<>> sprites_;
};

}  // namespace engine
