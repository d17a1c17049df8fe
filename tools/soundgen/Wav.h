#pragma once
// 16-bit PCM mono WAV files, with the maker's name in a LIST/INFO "ISFT" chunk after the
// samples (where readers that expect the samples right after the format still find them).

#include <string>

#include "tools/common/GeneratedFiles.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

// The ISFT of every file we make; a file with another maker is an artist's.
inline constexpr const char* kSoftware = "Tallgrass soundgen";

// Samples in [-1, 1] (beyond is clipped), at kRate.
tools::Bytes WriteWav(const Signal& signal);

// The ISFT text of a WAV file, or empty when it has none or is no WAV.
std::string WavSoftware(const tools::Bytes& bytes);

}  // namespace soundgen
