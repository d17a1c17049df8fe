// Reading the game's sound files, and the one-line errors for files it cannot play.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ResultText.h"
#include "WavBytes.h"
#include "engine/audio/WavReader.h"

namespace engine {
namespace {

// Feeds byte strings built by WavBytes to ReadWav, which returns either the samples as floats or a
// one-line error. The good file checks the scaling: dividing by 32768 takes 16384 to 0.5 and
// -32768 to exactly -1. The bad files share one parameterised test, each with the words its error
// has to contain. The label passed in by the caller leads the error, which is how the message
// comes to name the file.
TEST(WavReader, ReadsSixteenBitMonoAsFloatsAtTheFilesRate) {
  const std::string bytes =
      test::WavBytes({0, 16384, -32768, 32767}, {.sampleRate = 44100, .noteBeforeData = true});
  const Result<SoundData> sound = ReadWav(bytes, "Sound 'sounds/Test.wav'");
  ASSERT_TRUE(sound) << test::ErrorOf(sound);
  EXPECT_EQ(sound->sampleRate, 44100);
  ASSERT_EQ(sound->samples.size(), 4u);
  EXPECT_FLOAT_EQ(sound->samples[0], 0.0f);
  EXPECT_FLOAT_EQ(sound->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(sound->samples[2], -1.0f);
  // 32767 / 32768 falls just short of 1, hence the tolerance.
  EXPECT_NEAR(sound->samples[3], 1.0f, 1e-4f);
  EXPECT_DOUBLE_EQ(sound->Seconds(), 4.0 / 44100.0);
}

struct BadFile {
  const char* name;
  std::string bytes;
  const char* complaint;  // part of the error line
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class WavReaderRefuses : public testing::TestWithParam<BadFile> {};

TEST_P(WavReaderRefuses, WithOneLineNamingTheFileAndTheField) {
  const Result<SoundData> sound = ReadWav(GetParam().bytes, "Sound 'sounds/Bad.wav'");
  ASSERT_FALSE(sound);
  // A backward search from position 0 can match only there, so this checks that the error begins
  // with the label.
  EXPECT_EQ(sound.Error().rfind("Sound 'sounds/Bad.wav': ", 0), 0u) << sound.Error();
  EXPECT_NE(sound.Error().find(GetParam().complaint), std::string::npos) << sound.Error();
  EXPECT_EQ(sound.Error().find('\n'), std::string::npos) << sound.Error();
}

std::string Truncated() {
  std::string bytes = test::WavBytes({1, 2, 3, 4});
  // Cuts into the last two samples: 5 of the 8 data bytes remain while the chunk's header still
  // promises 8.
  bytes.resize(bytes.size() - 3);
  return bytes;
}

std::string WithoutData() {
  std::string bytes = test::WavBytes({});
  return bytes.substr(0, bytes.size() - 8);  // drops the empty data chunk's header
}

// A rate of 0 would leave a sound without a usable length, which is its sample count divided by
// the rate.
INSTANTIATE_TEST_SUITE_P(
    Files, WavReaderRefuses,
    testing::Values(BadFile{"Empty", "", "not a WAV file"},
                    BadFile{"NotRiff", "OggS and then some bytes", "not a WAV file"},
                    BadFile{"Truncated", Truncated(), "chunk 'data' runs past the end"},
                    BadFile{"NoData", WithoutData(), "no data chunk"},
                    BadFile{"Stereo", test::WavBytes({1, 2}, {.channels = 2}), "2 channels"},
                    BadFile{"EightBit", test::WavBytes({1, 2}, {.bitsPerSample = 8}), "8 bits"},
                    BadFile{"Float", test::WavBytes({1, 2}, {.encoding = 3}), "not PCM"},
                    BadFile{"RateZero", test::WavBytes({1, 2}, {.sampleRate = 0}),
                            "sample rate 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
