// libFuzzer's entry point for the sound file reader.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)engine::ReadWav(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav");
  return 0;
}
