#pragma once
/// Text drawn from a TrueType font with FreeType, its glyphs kept in the UI atlas; internal to
/// the renderer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Result.h"
#include "engine/render/UiAtlas.h"

namespace engine {

/// One glyph at one pixel size.
struct Glyph {
  AtlasRegion region;
  /// Bitmap size in pixels.
  glm::vec2 size{0.0f};
  /// From the pen on the baseline to the bitmap's top-left corner, pixels, y up.
  glm::vec2 bearing{0.0f};
  /// Pen advance, pixels.
  float advance = 0.0f;
};

/// Vertical measures of the font at one pixel size.
struct LineMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;  // below the baseline, positive
  float lineHeight = 0.0f;
};

/// A face read from a font file's bytes; glyphs are rendered once per size on first use.
class Font {
 public:
  /// Fails with one line naming `name` when FreeType cannot read the bytes.
  static Result<std::unique_ptr<Font>> Load(std::string bytes, const std::string& name,
                                            UiAtlas& atlas);
  /// A face that measures text but keeps no glyph pictures, so it needs no GL (headless layout
  /// checks); fails as Load.
  static Result<std::unique_ptr<Font>> LoadForMeasuring(std::string bytes, const std::string& name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The glyph of `codepoint` at `pixelSize` (> 0); the replacement box for unknown ones.
  const Glyph& GlyphOf(char32_t codepoint, int pixelSize);
  LineMetrics Metrics(int pixelSize);
  /// Width in pixels of one line of text (no line breaks), with kerning.
  float LineWidth(std::u32string_view line, int pixelSize);
  /// Kerning between two glyphs, pixels (usually 0 or negative).
  float Kerning(char32_t left, char32_t right, int pixelSize);
  /// `text` (UTF-8, lines broken at '\n') as the lines it is drawn in at `width` pixels:
  /// greedy word wrap, a word longer than a line standing alone.
  std::vector<std::u32string> WrapLines(std::string_view text, float width, int pixelSize);
  /// Height in pixels of a block of `lines` lines (>= 1): first ascent to last descent.
  float BlockHeight(std::size_t lines, int pixelSize);

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, UiAtlas* atlas);
  static Result<std::unique_ptr<Face>> OpenFace(std::string bytes, const std::string& name);
  void Size(int pixelSize);

  std::unique_ptr<Face> face_;
  UiAtlas* atlas_;  // null: measuring only
  int currentSize_ = 0;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

/// Decodes UTF-8; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
