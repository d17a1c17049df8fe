/*
 * Turns samples into the bytes of a WAV file and reads the maker's text back out of one. WriteWav
 * builds the sample data and the text first, because the sizes in the headers depend on both.
 * WavSoftware walks the chunks by their stored sizes, checking bounds before each read.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace soundgen {

namespace {

void Put(tools::Bytes& out, std::uint32_t value, int bytes) {
  // Lowest byte first, as RIFF stores its numbers.
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Byte by byte: GCC 12 at -O3 misreads range inserts of short arrays as overflows.
void Text(tools::Bytes& out, const std::string& text) {
  for (char c : text) {
    out.push_back(static_cast<std::uint8_t>(c));
  }
}

void Tag(tools::Bytes& out, const char* tag) { Text(out, std::string(tag, 4)); }

std::uint32_t Get(const tools::Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

bool Is(const tools::Bytes& bytes, std::size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

tools::Bytes WriteWav(const Signal& signal) {
  tools::Bytes data;
  for (double sample : signal) {
    const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
    // The mask drops the sign bits that widening adds: -1.0 becomes -32767, stored as 0x8001.
    Put(data, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFFu, 2);
  }
  std::string software(kSoftware);
  // The text ends in a zero byte and is padded to an even length, and its size field counts both:
  // 18 characters become 20 bytes.
  software.push_back('\0');
  if (software.size() % 2 != 0) {
    software.push_back('\0');
  }
  tools::Bytes out;
  Tag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte header. With 20 bytes of text it is 76 plus the sample
  // data, so one second of sound gives 44176.
  Put(out,
      static_cast<std::uint32_t>(4 + (8 + 16) + (8 + data.size()) + (8 + 4 + 8 + software.size())),
      4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  Tag(out, "data");
  Put(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  Tag(out, "LIST");
  Put(out, static_cast<std::uint32_t>(4 + 8 + software.size()), 4);
  Tag(out, "INFO");
  Tag(out, "ISFT");
  Put(out, static_cast<std::uint32_t>(software.size()), 4);
  Text(out, software);
  return out;
}

std::string WavSoftware(const tools::Bytes& bytes) {
  if (!Is(bytes, 0, "RIFF") || !Is(bytes, 8, "WAVE")) {
    return {};
  }
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = Get(bytes, at + 4);
    // A list that claims to run past the end of the file is cut off there, so the inner loop stays
    // within the bytes.
    const std::size_t end = std::min(bytes.size(), at + 8 + size);
    if (Is(bytes, at, "LIST") && Is(bytes, at + 8, "INFO")) {
      for (std::size_t sub = at + 12; sub + 8 <= end;) {
        const std::size_t length = Get(bytes, sub + 4);
        if (Is(bytes, sub, "ISFT") && sub + 8 + length <= end) {
          std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(sub + 8),
                           bytes.begin() + static_cast<std::ptrdiff_t>(sub + 8 + length));
          return text.substr(0, text.find('\0'));
        }
        sub += 8 + length + (length % 2);
      }
    }
    // Chunks start at even offsets, so an odd size is followed by a padding byte that the size
    // does not count.
    at += 8 + size + (size % 2);
  }
  return {};
}

}  // namespace soundgen
