#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string bytes;  // FreeType reads the face from here for as long as it lives

  // The face goes before the library that owns it, and the bytes are freed last, after this body
  // has run. The null checks let a half-finished Load clean up through here.
  ~Face() {
    if (face) {
      FT_Done_Face(face);
    }
    if (library) {
      FT_Done_FreeType(library);
    }
  }
};

Result<std::unique_ptr<Font::Face>> Font::OpenFace(std::string bytes, const std::string& name) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  if (FT_Init_FreeType(&face->library) != 0) {
    return Failure{name + ": FreeType could not start"};
  }
  if (FT_New_Memory_Face(face->library, reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                         static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0) {
    return Failure{name + ": not a font FreeType can read"};
  }
  return face;
}

Result<std::unique_ptr<Font>> Font::Load(std::string bytes, const std::string& name,
                                         UiAtlas& atlas) {
  Result<std::unique_ptr<Face>> face = OpenFace(std::move(bytes), name);
  if (!face) {
    return std::move(face).TakeFailure();
  }
  return std::unique_ptr<Font>(new Font(std::move(*face), &atlas));
}

Result<std::unique_ptr<Font>> Font::LoadForMeasuring(std::string bytes, const std::string& name) {
  Result<std::unique_ptr<Face>> face = OpenFace(std::move(bytes), name);
  if (!face) {
    return std::move(face).TakeFailure();
  }
  return std::unique_ptr<Font>(new Font(std::move(*face), nullptr));
}

Font::Font(std::unique_ptr<Face> face, UiAtlas* atlas) : face_(std::move(face)), atlas_(atlas) {}

Font::~Font() = default;

void Font::Size(int pixelSize) {
  if (pixelSize != currentSize_) {
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
  }
}

const Glyph& Font::GlyphOf(char32_t codepoint, int pixelSize) {
  const auto key = std::make_pair(pixelSize, codepoint);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
    return found->second;
  }
  Size(pixelSize);
  Glyph glyph;
  FT_UInt index = FT_Get_Char_Index(face_->face, codepoint);
  if (index == 0 && codepoint != U'\uFFFD') {
    index = FT_Get_Char_Index(face_->face, U'\uFFFD');
  }
  if (FT_Load_Glyph(face_->face, index, atlas_ ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) == 0) {
    const FT_GlyphSlot slot = face_->face->glyph;
    if (atlas_) {
      const FT_Bitmap& bitmap = slot->bitmap;
      const int width = static_cast<int>(bitmap.width);
      const int height = static_cast<int>(bitmap.rows);
      std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
              bitmap.buffer[y * bitmap.pitch + x];
        }
      }
      if (const auto region = atlas_->Add(width, height, rgba.data())) {
        glyph.region = *region;
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
      }
    }
    glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

// FreeType's descender is negative below the baseline, so it is negated: -256 becomes 4 pixels.
LineMetrics Font::Metrics(int pixelSize) {
  Size(pixelSize);
  const FT_Size_Metrics& metrics = face_->face->size->metrics;
  return {static_cast<float>(metrics.ascender) / 64.0f,
          -static_cast<float>(metrics.descender) / 64.0f,
          static_cast<float>(metrics.height) / 64.0f};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(face_->face)) {
    return 0.0f;
  }
  Size(pixelSize);
  FT_Vector delta{};
  FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left),
                 FT_Get_Char_Index(face_->face, right), FT_KERNING_DEFAULT, &delta);
  return static_cast<float>(delta.x) / 64.0f;
}

// Kerning is added between neighbours only, so the last character adds just its advance and an
// empty line is 0 wide.
float Font::LineWidth(std::u32string_view line, int pixelSize) {
  float width = 0.0f;
  for (std::size_t i = 0; i < line.size(); ++i) {
    width += GlyphOf(line[i], pixelSize).advance;
    if (i + 1 < line.size()) {
      width += Kerning(line[i], line[i + 1], pixelSize);
    }
  }
  return width;
}

std::vector<std::u32string> Font::WrapLines(std::string_view text, float width, int pixelSize) {
  const std::u32string decoded = DecodeUtf8(text);
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (start <= decoded.size()) {
    std::size_t end = decoded.find(U'\n', start);
    if (end == std::u32string::npos) {
      end = decoded.size();
    }
    const std::u32string paragraph = decoded.substr(start, end - start);
    std::u32string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      std::size_t wordEnd = paragraph.find(U' ', at);
      if (wordEnd == std::u32string::npos) {
        wordEnd = paragraph.size();
      }
      const std::u32string word = paragraph.substr(at, wordEnd - at);
      const std::u32string candidate = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && LineWidth(candidate, pixelSize) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      at = wordEnd + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

float Font::BlockHeight(std::size_t lines, int pixelSize) {
  const LineMetrics metrics = Metrics(pixelSize);
  return metrics.ascent + metrics.descent +
         metrics.lineHeight * static_cast<float>(std::max<std::size_t>(lines, 1) - 1);
}

// The lead byte gives the sequence's length and top bits, and each following byte adds six: E2 82
// AC goes 0x2, 0x82, 0x20AC. A bad sequence costs one byte and yields one U+FFFD, then decoding
// resumes at the next byte, so a text ending in E2 82 gives two.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
      codepoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      codepoint = lead & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the text
    // never reads past it.
    bool good = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; good && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        good = false;
      } else {
        codepoint = (codepoint << 6) | (next & 0x3F);
      }
    }
    if (!good) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(codepoint);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
