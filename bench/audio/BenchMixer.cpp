// What one buffer of the sound device costs the audio thread: the mixer with a busy hunt's
// voices (shots, voices of the animals, the ambience), half of them placed in the world.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr std::size_t kBufferFrames = 512;

void BM_MixBuffer(benchmark::State& state) {
  const auto voices = static_cast<std::size_t>(state.range(0));
  auto sound = std::make_shared<engine::SoundData>();
  sound->sampleRate = 22050;  // the game's files, resampled to the device's rate
  for (int i = 0; i < 22050 * 2; ++i) {
    sound->samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.05f));
  }
  const engine::AudioClip clip{"tone", sound->Seconds(), sound};
  engine::Mixer mixer(kOutputRate);
  for (std::size_t i = 0; i < voices; ++i) {
    engine::VoiceSettings settings{0.5f, 1.0f, true, {}};
    if (i % 2 == 1) {
      settings.spatial = engine::SpatialSettings{{static_cast<float>(i), 0.0f, 10.0f}, 1.0f, 80.0f};
    }
    mixer.Start(clip, settings);
  }
  std::vector<float> stereo(2 * kBufferFrames);
  for (auto _ : state) {
    mixer.Mix(stereo.data(), kBufferFrames);
    benchmark::DoNotOptimize(stereo.data());
  }
  state.counters["voices"] = static_cast<double>(voices);
  // The buffer's playing time, to set the time per buffer against.
  state.counters["bufferSeconds"] = static_cast<double>(kBufferFrames) / kOutputRate;
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
