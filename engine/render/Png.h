#pragma once
/// PNG files for screenshots and the UI's sprites.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// An 8-bit RGBA picture, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  /// width × height × 4 bytes.
  std::vector<std::uint8_t> rgba;

  /// The pixel at column x, row y (0 at the top), as 0xRRGGBBAA.
  std::uint32_t At(int x, int y) const;
};

/// Writes `picture` to `path` (replaced when it exists); fails with one line naming the file.
Result<void> WritePng(const std::filesystem::path& path, const Picture& picture);
/// Reads an 8-bit or 16-bit PNG of any colour type into RGBA; fails with one line naming it.
Result<Picture> ReadPng(const std::filesystem::path& path);
/// As ReadPng, from the file's bytes; `name` is for messages.
Result<Picture> DecodePng(const std::string& bytes, const std::string& name);

}  // namespace engine
