#include "tools/spritegen/PngFile.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <zlib.h>

namespace spritegen {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr const char* kSoftwareKey = "Software";

void PutBigEndian(tools::Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

std::uint32_t GetBigEndian(const tools::Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | bytes[at + i];
  }
  return value;
}

void Chunk(tools::Bytes& out, const char* type, const tools::Bytes& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(type[i]));
  }
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Each row filtered by its left neighbour ("Sub"), which suits smooth shapes and gradients.
tools::Bytes FilteredRows(const Canvas& canvas) {
  const std::vector<unsigned char> rgba = canvas.Rgba();
  const std::size_t stride = static_cast<std::size_t>(canvas.Width()) * 4;
  tools::Bytes rows;
  rows.reserve((stride + 1) * static_cast<std::size_t>(canvas.Height()));
  for (std::size_t y = 0; y < static_cast<std::size_t>(canvas.Height()); ++y) {
    rows.push_back(1);
    for (std::size_t i = 0; i < stride; ++i) {
      const unsigned char left = i >= 4 ? rgba[y * stride + i - 4] : 0;
      rows.push_back(static_cast<std::uint8_t>(rgba[y * stride + i] - left));
    }
  }
  return rows;
}

}  // namespace

tools::Bytes WritePng(const Canvas& canvas) {
  tools::Bytes out(std::begin(kSignature), std::end(kSignature));

  tools::Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(canvas.Width()));
  PutBigEndian(header, static_cast<std::uint32_t>(canvas.Height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
  Chunk(out, "IHDR", header);

  tools::Bytes text(kSoftwareKey, kSoftwareKey + std::strlen(kSoftwareKey));
  text.push_back(0);
  text.insert(text.end(), kSoftware, kSoftware + std::strlen(kSoftware));
  Chunk(out, "tEXt", text);

  const tools::Bytes rows = FilteredRows(canvas);
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  tools::Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9) !=
      Z_OK) {
    throw std::runtime_error("zlib could not pack a sprite");
  }
  packed.resize(packedSize);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

std::string PngSoftware(const tools::Bytes& bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return "";
  }
  std::size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = GetBigEndian(bytes, at);
    if (length > bytes.size() - at - 12) {
      return "";
    }
    const std::size_t data = at + 8;
    if (std::memcmp(bytes.data() + at + 4, "tEXt", 4) == 0) {
      const std::string chunk(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                              bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
      const std::size_t split = chunk.find('\0');
      if (split != std::string::npos && chunk.substr(0, split) == kSoftwareKey) {
        return chunk.substr(split + 1);
      }
    }
    at = data + length + 4;
  }
  return "";
}

}  // namespace spritegen
