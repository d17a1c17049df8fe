// The SDL backend end to end through SDL's disk driver, which writes the device's output to a
// file instead of a sound card, and the silent fallback when no device opens.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ResultText.h"
#include "ScratchFolder.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<float> ReadFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<float> values(bytes.size() / sizeof(float));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

TEST(SdlAudioBackend, WritesTheMixedVoiceToTheDevice) {
  test::ScratchFolder scratch;
  const std::filesystem::path output = scratch.Path() / "mix.f32";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  Result<std::unique_ptr<SdlAudioBackend>> opened = SdlAudioBackend::Open();
  ASSERT_TRUE(opened) << test::ErrorOf(opened);
  std::unique_ptr<SdlAudioBackend> backend = std::move(*opened);
  EXPECT_STREQ(backend->DriverName(), "disk");

  // A rising ramp at the device's own rate, so the written frames are the samples themselves.
  auto sound = std::make_shared<SoundData>();
  sound->sampleRate = backend->OutputRate();
  const std::size_t count = static_cast<std::size_t>(sound->sampleRate / 50);
  for (std::size_t i = 0; i < count; ++i) {
    sound->samples.push_back(static_cast<float>(i + 1) / static_cast<float>(count));
  }
  const AudioClip clip{"ramp", sound->Seconds(), sound};
  backend->SetMasterVolume(0.5f);
  backend->SetListener({});  // at the origin, its right along +X
  VoiceSettings settings{0.8f, 1.0f, false, SpatialSettings{{3.0f, 0.0f, 0.0f}, 5.0f, 50.0f}};
  const VoiceId voice = backend->StartVoice(clip, settings);
  ASSERT_TRUE(backend->IsVoicePlaying(voice));

  // The disk driver plays in real time; give up (and fail) after ten seconds without an end.
  for (int wait = 0; wait < 1000 && backend->IsVoicePlaying(voice); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(backend->IsVoicePlaying(voice)) << "the device never played the clip through";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the last buffers reach the file
  backend.reset();                                             // closes and flushes it

  const std::vector<float> stereo = ReadFloats(output);
  std::size_t first = 0;
  while (first + 1 < stereo.size() && stereo[first + 1] == 0.0f) {
    first += 2;
  }
  ASSERT_GE(stereo.size(), first + 2 * (count + 1)) << "the whole clip and a frame after it";
  for (std::size_t i = 0; i < count; ++i) {
    // 3 m to the right, inside the 5 m of full volume: all in the right ear, at 0.8 x 0.5.
    EXPECT_NEAR(stereo[first + 2 * i], 0.0f, 1e-6f) << "left, frame " << i;
    EXPECT_NEAR(stereo[first + 2 * i + 1], sound->samples[i] * 0.4f, 1e-5f) << "right, frame " << i;
  }
  EXPECT_EQ(stereo[first + 2 * count + 1], 0.0f) << "silence after the clip";
}

TEST(SdlAudioBackend, WithoutADeviceTheGameRunsSilentAfterOneLine) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log log;
  LogCapture capture(log);
  const std::unique_ptr<AudioBackend> backend = OpenSoundDevice(log);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text.rfind("Sound is off: ", 0), 0u) << capture.Lines()[0].text;
}

}  // namespace
}  // namespace engine
