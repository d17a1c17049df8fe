/*
 * Turns the bytes of a WAV file into float samples in two steps: FindChunks walks the chunks and
 * keeps the format and a view of the sample bytes, then ReadWav checks the format and converts.
 * The views point into the caller's bytes, so no sample data is copied before the conversion. A
 * problem in either step comes back as a Failure whose text starts with the given name.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace {

// Builds the number from its last byte down, so the host's byte order doesn't matter: bytes 44 AC
// give 0xAC, then 0xAC44 = 44100. Without the unsigned cast, bytes from 0x80 up could be
// sign-extended. The caller must make sure that `count` bytes exist at `at`.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

struct Format {
  std::uint32_t encoding = 0;
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t bitsPerSample = 0;
};

// The fmt and data chunks of a WAV file, each empty when missing. Chunks follow one another,
// each padded to an even length; unknown ones (LIST, fact ...) are skipped.
struct Chunks {
  std::optional<Format> format;
  std::optional<std::string_view> data;
};

Result<Chunks> FindChunks(std::string_view bytes, const std::string& name) {
  const auto fail = [&name](const std::string& why) { return Failure{name + ": " + why}; };
  Chunks chunks;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = Little(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which can't wrap because the loop condition keeps body within
    // bytes; body + size could wrap where size_t has 32 bits.
    if (size > bytes.size() - body) {
      return fail("chunk '" + std::string(id) + "' runs past the end of the file");
    }
    if (id == "fmt ") {
      if (size < 16) {
        return fail("fmt chunk is " + std::to_string(size) + " bytes, shorter than 16");
      }
      chunks.format = Format{Little(bytes, body, 2), Little(bytes, body + 2, 2),
                             Little(bytes, body + 4, 4), Little(bytes, body + 14, 2)};
    } else if (id == "data") {
      chunks.data = bytes.substr(body, size);
    }
    // The pad byte isn't counted in size: a 5-byte chunk moves on by 6. If the last pad byte is
    // absent, `at` lands one past the end and the loop stops.
    at = body + size + (size % 2);
  }
  return chunks;
}

}  // namespace

Result<SoundData> ReadWav(std::string_view bytes, std::string_view what) {
  const std::string name(what);
  const auto fail = [&name](const std::string& why) { return Failure{name + ": " + why}; };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return fail("not a WAV file (no RIFF WAVE header)");
  }
  Result<Chunks> chunks = FindChunks(bytes, name);
  if (!chunks) {
    return std::move(chunks).TakeFailure();
  }
  const std::optional<Format>& format = chunks->format;
  const std::optional<std::string_view>& data = chunks->data;
  if (!format) {
    return fail("no fmt chunk");
  }
  if (!data) {
    return fail("no data chunk");
  }
  if (format->encoding != 1) {
    return fail("fmt encoding " + std::to_string(format->encoding) + " is not PCM (1)");
  }
  if (format->channels != 1) {
    return fail("fmt has " + std::to_string(format->channels) +
                " channels; the game's sounds are mono");
  }
  if (format->bitsPerSample != 16) {
    return fail("fmt has " + std::to_string(format->bitsPerSample) +
                " bits per sample; the game's sounds are 16-bit");
  }
  if (format->sampleRate == 0 || format->sampleRate > 384000) {
    return fail("fmt sample rate " + std::to_string(format->sampleRate) +
                " is outside 1 to 384000");
  }
  SoundData sound;
  sound.sampleRate = static_cast<int>(format->sampleRate);
  sound.samples.reserve(data->size() / 2);
  // An odd last byte is dropped. The int16 cast restores the sign: 0x8000 becomes -32768 and so
  // -1.0, while 0x7FFF stays just below 1.0.
  for (std::size_t at = 0; at + 2 <= data->size(); at += 2) {
    const auto sample = static_cast<std::int16_t>(Little(*data, at, 2));
    sound.samples.push_back(static_cast<float>(sample) / 32768.0f);
  }
  return sound;
}

}  // namespace engine
