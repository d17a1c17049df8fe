// The sound device's arithmetic without a device: volumes, pans, pause, loops, resampling and
// the sum of voices, read back from the stereo frames the mixer writes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// Drives a Mixer by hand, without a device, and compares the frames it writes with values computed
// in advance. A test builds clips with ClipOf, starts them with AtVolume or its own settings,
// pulls frames through MixFrames and checks them with ExpectFrames. Voices move on only as frames
// are mixed, so MixFrames is also the clock: successive calls on one mixer continue where the last
// one ended.
constexpr int kRate = 8;  // output frames per second: small, so every frame can be checked

// The length is taken from the samples and the rate, so it agrees with the sound: four samples at
// 8 a second give 0.5 s.
AudioClip ClipOf(std::vector<float> samples, int rate = kRate, std::string name = "clip") {
  auto sound = std::make_shared<SoundData>();
  sound->sampleRate = rate;
  sound->samples = std::move(samples);
  const double length = sound->Seconds();
  return {std::move(name), length, std::move(sound)};
}

struct Frames {
  std::vector<float> left;
  std::vector<float> right;
};

Frames MixFrames(Mixer& mixer, std::size_t count) {
  std::vector<float> stereo(2 * count, 99.0f);  // Mix must overwrite, not add to, what is here
  mixer.Mix(stereo.data(), count);
  Frames frames;
  for (std::size_t i = 0; i < count; ++i) {
    frames.left.push_back(stereo[2 * i]);
    frames.right.push_back(stereo[2 * i + 1]);
  }
  return frames;
}

void ExpectFrames(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  // A size mismatch ends this helper before the loop can index past the shorter list; the calling
  // test itself goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " frame " << i;
  }
}

VoiceSettings AtVolume(float volume, bool loop = false) { return {volume, 1.0f, loop, {}}; }

TEST(Mixer, TwoVoicesSumAtTheirVolumesAndEndWithTheirClips) {
  Mixer mixer(kRate);
  const AudioClip a = ClipOf({0.5f, 0.5f, 0.5f, 0.5f});
  const AudioClip b = ClipOf({0.2f, -0.2f});
  const VoiceId first = mixer.Start(a, AtVolume(1.0f));
  const VoiceId second = mixer.Start(b, AtVolume(0.5f));
  const Frames frames = MixFrames(mixer, 6);
  // Frame 0 is 0.5 + 0.2 x 0.5 = 0.6 and frame 1 is 0.5 - 0.2 x 0.5 = 0.4; then b is over, and
  // from frame 4 on so is a, leaving zeros.
  ExpectFrames(frames.left, {0.6f, 0.4f, 0.5f, 0.5f, 0.0f, 0.0f}, "left");
  ExpectFrames(frames.right, frames.left, "right: a voice without a place plays alike in both");
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_FALSE(mixer.IsPlaying(second));
}

TEST(Mixer, AVoiceEndingOnTheLastFrameIsOverAtOnce) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Start(ClipOf({0.1f, 0.1f}), AtVolume(1.0f));
  // Exactly as many frames as samples: this call must mark the voice as over, not a later one that
  // finds nothing left.
  MixFrames(mixer, 2);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, TheSumIsClippedToFullScale) {
  Mixer mixer(kRate);
  mixer.Start(ClipOf({0.8f, -0.8f}), AtVolume(1.0f));
  mixer.Start(ClipOf({0.8f, -0.8f}), AtVolume(1.0f));
  const Frames frames = MixFrames(mixer, 2);
  ExpectFrames(frames.left, {1.0f, -1.0f}, "left");
}

TEST(Mixer, PauseWritesSilenceAndResumesWhereItHeld) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Start(ClipOf({0.1f, 0.2f, 0.3f, 0.4f}), AtVolume(1.0f));
  ExpectFrames(MixFrames(mixer, 1).left, {0.1f}, "before the pause");
  mixer.SetPaused(true);
  ExpectFrames(MixFrames(mixer, 3).left, {0.0f, 0.0f, 0.0f}, "paused");
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "a held voice is still playing";
  const VoiceId waiting = mixer.Start(ClipOf({0.05f}), AtVolume(1.0f));
  MixFrames(mixer, 4);
  mixer.SetPaused(false);
  // The first voice goes on at its second sample, 0.2, and the waiting one adds its only sample,
  // 0.05, which the four paused frames since its start did not use up.
  ExpectFrames(MixFrames(mixer, 3).left, {0.25f, 0.3f, 0.4f}, "resumed, with the waiting voice");
  EXPECT_FALSE(mixer.IsPlaying(waiting));
}

TEST(Mixer, ALoopWrapsUntilStopped) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Start(ClipOf({0.1f, 0.2f, 0.3f}), AtVolume(1.0f, true));
  ExpectFrames(MixFrames(mixer, 7).left, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}, "looping");
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  ExpectFrames(MixFrames(mixer, 2).left, {0.0f, 0.0f}, "stopped");
}

TEST(Mixer, ResamplesAClipToTheOutputRateAndPitch) {
  Mixer mixer(kRate);
  // Half the output rate: every clip sample lasts two output frames, halfway ones between.
  mixer.Start(ClipOf({0.0f, 0.4f, 0.8f}, kRate / 2), AtVolume(1.0f));
  // Frame n reads the clip at n / 2: frame 3, at 1.5, lies between 0.4 and 0.8 and gives 0.6;
  // frame 5, at 2.5, blends the last sample with silence and gives 0.4.
  ExpectFrames(MixFrames(mixer, 7).left, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f, 0.0f},
               "half rate, fading into the silence after the end");

  Mixer fast(kRate);
  const VoiceId voice = fast.Start(ClipOf({0.1f, 0.2f, 0.3f, 0.4f}), {1.0f, 2.0f, false, {}});
  // Reads at positions 0, 2 and 4; position 4 is already the end, so the third frame is silent and
  // the voice is over.
  ExpectFrames(MixFrames(fast, 3).left, {0.1f, 0.3f, 0.0f}, "pitch 2 skips every other sample");
  EXPECT_FALSE(fast.IsPlaying(voice));
}

TEST(Mixer, MasterVolumeScalesEveryVoice) {
  Mixer mixer(kRate);
  mixer.SetMasterVolume(0.5f);
  mixer.Start(ClipOf({0.8f}), AtVolume(0.5f));
  ExpectFrames(MixFrames(mixer, 1).left, {0.2f}, "0.8 x 0.5 x 0.5");
}

TEST(Mixer, ASpatialVoiceIsPannedAndFadedFromTheListener) {
  Mixer mixer(kRate);
  mixer.SetListener({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});  // right is +X
  VoiceSettings settings = AtVolume(1.0f, true);
  settings.spatial = SpatialSettings{{-2.0f, 0.0f, 0.0f}, 1.0f, 3.0f};  // 2 m to the left
  const VoiceId voice = mixer.Start(ClipOf({1.0f}), settings);
  // The looped single sample of 1.0 makes the output equal to the gain itself, here 1/2 x (3 - 2)
  // / (3 - 1) = 0.25.
  const float gain = DistanceGain(2.0f, 1.0f, 3.0f);
  Frames frames = MixFrames(mixer, 2);
  ExpectFrames(frames.left, {gain, gain}, "left ear");
  ExpectFrames(frames.right, {0.0f, 0.0f}, "right ear");

  // Moved to 1 m on the right: the gains ramp across the next buffer rather than jump.
  mixer.SetPosition(voice, {1.0f, 0.0f, 0.0f});
  frames = MixFrames(mixer, 4);
  // Four frames cover the change in quarter steps and the last one lands on the target. The right
  // ear ends at 1.0 because 1 m is still within full volume.
  ExpectFrames(frames.left, {gain * 0.75f, gain * 0.5f, gain * 0.25f, 0.0f}, "left ramps down");
  ExpectFrames(frames.right, {0.25f, 0.5f, 0.75f, 1.0f}, "right ramps up");
  ExpectFrames(MixFrames(mixer, 1).right, {1.0f}, "then it stays");
}

TEST(Mixer, AClipWithoutSamplesPlaysSilenceForItsLength) {
  Mixer mixer(kRate);
  // With no samples to run out of, the voice's end comes from the clip's length alone.
  const VoiceId voice = mixer.Start({"quiet", 0.5, nullptr}, AtVolume(1.0f));
  ExpectFrames(MixFrames(mixer, 3).left, {0.0f, 0.0f, 0.0f}, "silent");
  EXPECT_TRUE(mixer.IsPlaying(voice));
  MixFrames(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(voice)) << "0.5 s at 8 frames a second is 4 frames";
}

TEST(Mixer, AFullTableGivesTheOldestOneShotsPlaceToANewVoice) {
  Mixer mixer(kRate);
  const AudioClip clip = ClipOf({0.0f, 0.0f, 0.0f, 0.0f});
  const VoiceId music = mixer.Start(clip, AtVolume(1.0f, true));
  std::vector<VoiceId> shots;
  // Counts from 1 since music already holds one place, so this fills the table exactly. Nothing is
  // mixed, so no voice ends by itself and the next Start has to take a place.
  for (std::size_t i = 1; i < Mixer::kVoiceCapacity; ++i) {
    shots.push_back(mixer.Start(clip, AtVolume(1.0f)));
  }
  const VoiceId late = mixer.Start(clip, AtVolume(1.0f));
  EXPECT_TRUE(late);
  EXPECT_TRUE(mixer.IsPlaying(music)) << "the loop keeps its place";
  EXPECT_FALSE(mixer.IsPlaying(shots.front())) << "the oldest one-shot gave way";
  EXPECT_TRUE(mixer.IsPlaying(shots.back()));

  // A table full of loops has no one-shot to give up, so Start returns an id that tests false.
  Mixer loops(kRate);
  for (std::size_t i = 0; i < Mixer::kVoiceCapacity; ++i) {
    loops.Start(clip, AtVolume(1.0f, true));
  }
  EXPECT_FALSE(loops.Start(clip, AtVolume(1.0f))) << "no loop is cut for a new voice";
}

}  // namespace
}  // namespace engine
