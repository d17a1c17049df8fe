// Every committed sound, read with a reader of the test's own, is the kind of WAV the game's
// audio plays (16-bit PCM, mono, 22050 or 44100 Hz), fits its use in length and level, and the
// sounds that must differ do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "tests/tools/DataFiles.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/Wav.h"

namespace {

// Parses each WAV into samples between -1 and 1 and measures them against what the game needs.
// Read fills a Wav and sets ok when the file has the right layout, so tests check ok before they
// trust the numbers. Peak, Rms, Db and Brightness reduce the samples to single figures, which are
// compared with the limits in kSounds or between two sounds. The last test runs the project's own
// writer through the same reader.
struct Wav {
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<double> samples;  // -1 .. 1
  bool ok = false;              // RIFF/WAVE with fmt and data chunks

  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Walks the RIFF chunks by their sizes, so extra chunks in between are skipped. A missing file
// reads as no bytes and, like a wrong header or a cut-off chunk, returns with ok still false.
Wav Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  Wav wav;
  auto u32 = [&](std::size_t at) {
    // Little-endian, lowest byte first: 44 AC 00 00 in hex is 0xAC44 = 44100.
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
  };
  auto u16 = [&](std::size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8); };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return wav;
  }
  bool format = false;
  bool data = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::size_t size = u32(at + 4);
    // A chunk that claims more bytes than the file holds ends the walk, which keeps the reads
    // below inside the buffer.
    if (at + 8 + size > b.size()) {
      return wav;
    }
    // The fields read here end 16 bytes into the chunk's body, hence the minimum size.
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      wav.format = u16(at + 8);
      wav.channels = u16(at + 10);
      wav.rate = static_cast<int>(u32(at + 12));
      wav.bits = u16(at + 22);
      format = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        // The cast to int16_t restores the sign: 0xC000 is 49152 unsigned, becomes -16384 and
        // gives -0.5. Samples are decoded as 16-bit whatever the fmt chunk says; the format test
        // checks bits separately.
        wav.samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)) / 32768.0);
      }
      data = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a size of 5 advances 8 + 5
    // + 1 = 14.
    at += 8 + size + (size % 2);
  }
  wav.ok = format && data;
  return wav;
}

double Peak(const std::vector<double>& s) {
  double peak = 0.0;
  for (double x : s) {
    peak = std::max(peak, std::abs(x));
  }
  return peak;
}

// Covers the half-open range from `from` up to `to`, which must lie within s. The divisor is at
// least 1, so an empty range gives 0.
double Rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    sum += s[i] * s[i];
  }
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

// Full scale 1.0 is 0 dB and 0.5 is about -6 dB. The floor of 1e-9 turns silence into -180 dB
// instead of minus infinity.
double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

struct SoundCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
  double minPeakDb;  // the loudest sample reaches at least this (dBFS)
  double maxPeakDb;  // and stays below this
};

// What each sound is for decides its length and level.
const SoundCase kSounds[] = {
    {"ShotAk47", 0.3, 1.0, -3, 0},       {"ShotPistol", 0.2, 0.8, -3, 0},
    {"ShotM416", 0.3, 1.0, -3, 0},       {"ShotMp5", 0.2, 0.8, -3, 0},
    {"ShotSniper", 0.8, 2.5, -3, 0},     {"Reload", 0.8, 2.5, -12, 0},
    {"EmptyClick", 0.05, 0.4, -20, -2},  {"GrenadeBounce", 0.1, 0.6, -12, 0},
    {"Explosion", 1.5, 4.0, -3, 0},      {"BearGrowl", 0.6, 3.0, -3, 0},
    {"CowMoo", 0.6, 3.0, -3, 0},         {"ElephantTrumpet", 0.6, 3.0, -3, 0},
    {"BoarGrunt", 0.3, 2.0, -3, 0},      {"LionRoar", 0.8, 3.5, -3, 0},
    {"RhinoSnort", 0.3, 2.0, -3, 0},     {"StagBellow", 0.6, 3.0, -3, 0},
    {"WolfHowl", 1.0, 4.0, -3, 0},       {"PlayerPain", 0.2, 1.2, -6, 0},
    {"Footstep1", 0.08, 0.5, -20, -3},   {"Footstep2", 0.08, 0.5, -20, -3},
    {"Footstep3", 0.08, 0.5, -20, -3},   {"Footstep4", 0.08, 0.5, -20, -3},
    {"ButtonClick", 0.02, 0.3, -20, -2}, {"AmbientLoop", 5.0, 30.0, -36, -10},
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.name; }

std::filesystem::path SoundPath(const std::string& name) {
  return tools::test::DataFolder() / "sounds" / (name + ".wav");
}

TEST(SoundFiles, EveryFileIsSixteenBitMonoPcmAtAGameRate) {
  const auto files = tools::test::FilesIn("sounds", ".wav");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const Wav wav = Read(path);
    const std::string name = path.filename().string();
    ASSERT_TRUE(wav.ok) << name;
    // Format 1 is uncompressed PCM in the WAV format.
    EXPECT_EQ(wav.format, 1) << name;
    EXPECT_EQ(wav.channels, 1) << name;
    EXPECT_EQ(wav.bits, 16) << name;
    EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << name << " at " << wav.rate;
    EXPECT_FALSE(wav.samples.empty()) << name;
  }
}

TEST(SoundFiles, TheWholeFolderStaysSmall) {
  std::uintmax_t bytes = 0;
  for (const auto& path : tools::test::FilesIn("sounds", ".wav")) {
    bytes += std::filesystem::file_size(path);
  }
  EXPECT_LT(bytes, 4u * 1024u * 1024u);
}

class SoundFile : public testing::TestWithParam<SoundCase> {
 protected:
  // GoogleTest builds a new fixture for each test, so each one reads its file afresh. A failed
  // read shows up as ok being false, which the tests assert first.
  SoundFile() : wav_(Read(SoundPath(GetParam().name))) {}
  Wav wav_;
};

TEST_P(SoundFile, FitsItsUseInLengthAndLevelWithoutClipping) {
  ASSERT_TRUE(wav_.ok) << "missing or unreadable";
  EXPECT_GE(wav_.Seconds(), GetParam().minSeconds);
  EXPECT_LE(wav_.Seconds(), GetParam().maxSeconds);
  const double peak = Db(Peak(wav_.samples));
  EXPECT_GE(peak, GetParam().minPeakDb);
  EXPECT_LE(peak, GetParam().maxPeakDb);
  // Counts samples at the ends of the 16-bit range: 32767, -32767 and -32768. Two are tolerated,
  // so a peak may touch full scale, while a flattened top spans more samples.
  const auto clipped = std::count_if(wav_.samples.begin(), wav_.samples.end(),
                                     [](double s) { return std::abs(s) >= 32767.0 / 32768.0; });
  EXPECT_LE(clipped, 2);
  double mean = 0.0;
  for (double s : wav_.samples) {
    mean += s / static_cast<double>(wav_.samples.size());
  }
  // The mean of a sound centred on zero is near 0; 0.01 is about 328 steps of 16 bits.
  EXPECT_LT(std::abs(mean), 0.01) << "no offset from silence";
}

TEST_P(SoundFile, StartsAndEndsAtSilenceUnlessItLoops) {
  ASSERT_TRUE(wav_.ok);
  if (std::string(GetParam().name) == "AmbientLoop") {
    GTEST_SKIP() << "a loop joins its end to its start instead";
  }
  // A jump between silence and a sample far from zero is heard as a click.
  EXPECT_LT(std::abs(wav_.samples.front()), 0.02);
  EXPECT_LT(std::abs(wav_.samples.back()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundFile, testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AmbientLoop, JoinsItsEndToItsStartWithoutASeam) {
  const Wav wav = Read(SoundPath("AmbientLoop"));
  ASSERT_TRUE(wav.ok);
  const auto& s = wav.samples;
  double steps = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    steps += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  }
  // Root mean square of the steps between neighbouring samples. The step from the last sample back
  // to the first may be up to four times that, so the limit follows how lively the sound is.
  const double typicalStep = std::sqrt(steps / static_cast<double>(s.size() - 1));
  EXPECT_LE(std::abs(s.front() - s.back()), 4.0 * typicalStep);
  // Half a second of samples, 11025 at 22050 Hz. Comparing the level at both ends catches a loop
  // that joins smoothly but jumps in loudness; 0.67 and 1.5 are roughly reciprocal, so neither
  // direction is favoured.
  const std::size_t half = static_cast<std::size_t>(wav.rate / 2);
  const double head = Rms(s, 0, half);
  const double tail = Rms(s, s.size() - half, s.size());
  EXPECT_GT(head / tail, 0.67);
  EXPECT_LT(head / tail, 1.5);
}

// A rough spectral balance: the share of high-frequency movement in the sound.
double Brightness(const std::vector<double>& s) {
  double change = 0.0;
  double level = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    change += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    level += s[i] * s[i];
  }
  // Dividing by the level cancels the volume, so a louder copy scores the same. A long run
  // alternating between 1 and -1 gives 2, the fastest movement possible, and slow waves come close
  // to 0.
  return std::sqrt(change / level);
}

TEST(SoundFiles, EveryWeaponHasItsOwnShot) {
  const std::vector<const char*> shots = {"ShotAk47", "ShotPistol", "ShotM416", "ShotMp5",
                                          "ShotSniper"};
  for (std::size_t i = 0; i < shots.size(); ++i) {
    for (std::size_t j = i + 1; j < shots.size(); ++j) {
      const Wav a = Read(SoundPath(shots[i]));
      const Wav b = Read(SoundPath(shots[j]));
      const double length = std::max(a.Seconds(), b.Seconds()) / std::min(a.Seconds(), b.Seconds());
      const double bright = std::max(Brightness(a.samples), Brightness(b.samples)) /
                            std::min(Brightness(a.samples), Brightness(b.samples));
      EXPECT_TRUE(length > 1.15 || bright > 1.15)
          << shots[i] << " and " << shots[j] << ": length ratio " << length << ", brightness ratio "
          << bright;
    }
  }
}

TEST(SoundFiles, FootstepsAreDifferentTakes) {
  std::vector<Wav> steps;
  for (const char* name : {"Footstep1", "Footstep2", "Footstep3", "Footstep4"}) {
    steps.push_back(Read(SoundPath(name)));
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    for (std::size_t j = i + 1; j < steps.size(); ++j) {
      // Takes may differ in length, so the shorter one sets the compared stretch.
      const std::size_t n = std::min(steps[i].samples.size(), steps[j].samples.size());
      double dot = 0.0;
      for (std::size_t k = 0; k < n; ++k) {
        dot += steps[i].samples[k] * steps[j].samples[k];
      }
      // Normalised by both levels, so a copy of a take gives 1 even at another volume. Unrelated
      // noise comes out near 0.
      const double correlation =
          dot / (Rms(steps[i].samples, 0, n) * Rms(steps[j].samples, 0, n) * n);
      EXPECT_LT(correlation, 0.9) << "Footstep" << i + 1 << " and Footstep" << j + 1;
    }
  }
}

TEST(SoundFiles, ASoundTellsWhoMadeIt) {
  const tools::Bytes ours = soundgen::WriteWav({0.0, 0.5, -0.5, 0.0});
  EXPECT_EQ(soundgen::WavSoftware(ours), soundgen::kSoftware);
  // The lambda limits the scratch folder to the read; the Wav owns its samples and outlives it.
  const Wav read = [&] {
    engine::test::ScratchFolder folder;
    folder.Write("a.wav", std::string(ours.begin(), ours.end()));
    return Read(folder.Path() / "a.wav");
  }();
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.samples.size(), 4u);
  // One 16-bit step is about 0.00003, so 1e-4 leaves room for rounding in the writer.
  EXPECT_NEAR(read.samples[1], 0.5, 1e-4);
  EXPECT_NEAR(read.samples[2], -0.5, 1e-4);
  // The same samples without the maker's chunk: another tool's file.
  tools::Bytes plain(ours.begin(), ours.begin() + 44 + 8);
  // The RIFF size counts what follows its own first 8 bytes. The cut file has 44 header bytes and
  // 4 samples of 2 bytes, 52 in all, so the field is 44 with its upper bytes cleared.
  plain[4] = 44 + 8 - 8;
  plain[5] = plain[6] = plain[7] = 0;
  EXPECT_EQ(soundgen::WavSoftware(plain), "");
  EXPECT_EQ(soundgen::WavSoftware(tools::Bytes{'R', 'I', 'F', 'F'}), "");
}

}  // namespace
