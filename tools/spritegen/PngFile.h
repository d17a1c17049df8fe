#pragma once
// 8-bit RGBA PNG files with the maker's name in a tEXt "Software" chunk.

#include <string>

#include "tools/common/GeneratedFiles.h"
#include "tools/spritegen/Canvas.h"

namespace spritegen {

// The Software text of every sprite we make; a file with another maker is an artist's.
inline constexpr const char* kSoftware = "Tallgrass spritegen";

tools::Bytes WritePng(const Canvas& canvas);

// The Software text of a PNG file, or empty when it has none or is no PNG.
std::string PngSoftware(const tools::Bytes& bytes);

}  // namespace spritegen
