// Clips as data: every WAV file of the sounds folder becomes a clip named after its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ResultText.h"
#include "ScratchFolder.h"
#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"

namespace engine {
namespace {

// Writes small WAV files into a scratch folder, loads them with LoadClipFolder and looks the clips
// up in Audio by name, so the folder scan, the WAV reading and the clip table are tested together.
// Each test gets a fresh folder and engine. Member order matters: assets_ takes its root from
// scratch_, and audio_ refers to a module handed to engine_, so scratch_ and engine_ must be built
// first.
class ClipFolderTest : public testing::Test {
 protected:
  test::ScratchFolder scratch_;
  Assets assets_{scratch_.Path()};
  Engine engine_;
  Audio& audio_ = engine_.AddModule(std::make_unique<Audio>(engine_));
};

TEST_F(ClipFolderTest, RegistersEachWavFileByItsName) {
  scratch_.Write("sounds/ButtonClick.wav", test::WavBytes(std::vector<std::int16_t>(2205, 100)));
  scratch_.Write("sounds/ShotPistol.wav",
                 test::WavBytes(std::vector<std::int16_t>(441, -100), {.sampleRate = 44100}));
  scratch_.Write("sounds/README.md", "not a sound");
  scratch_.Write("sounds/takes/Extra.wav", test::WavBytes({1}));

  const Result<std::size_t> loaded = LoadClipFolder(audio_, assets_, "sounds");
  ASSERT_TRUE(loaded) << test::ErrorOf(loaded);
  EXPECT_EQ(*loaded, 2u);

  const AudioClip* click = audio_.FindClip("ButtonClick");
  ASSERT_NE(click, nullptr);
  // 2205 samples lasting 0.1 s mean WavBytes writes 22050 samples a second when no rate is given;
  // the other clip's 441 at 44100 last 0.01 s.
  EXPECT_DOUBLE_EQ(click->lengthSeconds, 0.1);
  ASSERT_NE(click->sound, nullptr);
  EXPECT_EQ(click->sound->samples.size(), 2205u);
  const AudioClip* shot = audio_.FindClip("ShotPistol");
  ASSERT_NE(shot, nullptr);
  EXPECT_DOUBLE_EQ(shot->lengthSeconds, 0.01);
  EXPECT_EQ(shot->sound->sampleRate, 44100);
  EXPECT_EQ(audio_.FindClip("Extra"), nullptr) << "only the folder itself, not below it";
  EXPECT_EQ(audio_.FindClip("README"), nullptr);
}

TEST_F(ClipFolderTest, AMalformedFileFailsTheLoadNamingIt) {
  scratch_.Write("sounds/Good.wav", test::WavBytes({1, 2}));
  // One bad file fails the whole load, though Good.wav beside it is readable.
  scratch_.Write("sounds/Stereo.wav", test::WavBytes({1, 2}, {.channels = 2}));
  const Result<std::size_t> loaded = LoadClipFolder(audio_, assets_, "sounds");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.Error().find("'sounds/Stereo.wav'"), std::string::npos) << loaded.Error();
  EXPECT_NE(loaded.Error().find("mono"), std::string::npos) << loaded.Error();
}

TEST_F(ClipFolderTest, NoFolderMeansNoClipsAndLinksOutsideTheDataAreLeftOut) {
  // The scratch folder has no sounds folder yet, which counts as success with zero clips, not as
  // an error.
  const Result<std::size_t> none = LoadClipFolder(audio_, assets_, "sounds");
  ASSERT_TRUE(none) << test::ErrorOf(none);
  EXPECT_EQ(*none, 0u);

  test::ScratchFolder elsewhere;
  elsewhere.Write("Secret.wav", test::WavBytes({1, 2}));
  scratch_.Write("sounds/Inside.wav", test::WavBytes({1, 2}));
  // The link lies inside sounds but its target lies outside the data root, so only Inside.wav is
  // counted and the load still succeeds.
  std::filesystem::create_symlink(elsewhere.Path() / "Secret.wav",
                                  scratch_.Path() / "sounds/Secret.wav");
  const Result<std::size_t> loaded = LoadClipFolder(audio_, assets_, "sounds");
  ASSERT_TRUE(loaded) << test::ErrorOf(loaded);
  EXPECT_EQ(*loaded, 1u);
  EXPECT_EQ(audio_.FindClip("Secret"), nullptr);
}

}  // namespace
}  // namespace engine
