#pragma once
// Builds WAV files in memory for the audio tests.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// How a test file is laid out; the defaults make a file the game accepts.
struct WavLayout {
  std::uint16_t encoding = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 22050;
  std::uint16_t bitsPerSample = 16;
  // An odd-sized chunk before the samples, as editors write for notes.
  bool noteBeforeData = false;
};

inline void PutLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

inline std::string WavBytes(const std::vector<std::int16_t>& samples,
                            const WavLayout& layout = {}) {
  std::string chunks = "fmt ";
  PutLittle(chunks, 16, 4);
  PutLittle(chunks, layout.encoding, 2);
  PutLittle(chunks, layout.channels, 2);
  PutLittle(chunks, layout.sampleRate, 4);
  const std::uint32_t frameBytes = layout.channels * layout.bitsPerSample / 8u;
  PutLittle(chunks, layout.sampleRate * frameBytes, 4);
  PutLittle(chunks, frameBytes, 2);
  PutLittle(chunks, layout.bitsPerSample, 2);
  if (layout.noteBeforeData) {
    chunks += "note";
    PutLittle(chunks, 3, 4);
    chunks += "abc";
    chunks.push_back('\0');  // the pad byte of an odd chunk
  }
  chunks += "data";
  PutLittle(chunks, static_cast<std::uint32_t>(samples.size() * 2), 4);
  for (std::int16_t sample : samples) {
    PutLittle(chunks, static_cast<std::uint16_t>(sample), 2);
  }
  std::string file = "RIFF";
  PutLittle(file, static_cast<std::uint32_t>(4 + chunks.size()), 4);
  return file + "WAVE" + chunks;
}

}  // namespace engine::test
