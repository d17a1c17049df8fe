// Audio sources over stepped frames, against the silent backend's voices and playheads.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr double kFrame = 0.25;  // a power of two, so playheads add up exactly

// Runs sources against a silent backend whose voices can be inspected. Tests set fields on a
// source, step the engine and then compare playheads and settings in the backend.
class AudioTest : public testing::Test {
 protected:
  AudioTest() {
    auto backend = std::make_unique<SilentAudioBackend>();
    // Taken before the move, which leaves the local pointer null. Audio then owns the backend and
    // the engine owns Audio, so both raw pointers are good for as long as engine_ lives.
    backend_ = backend.get();
    audio_ = &engine_.AddModule(std::make_unique<Audio>(engine_, std::move(backend)));
    // In frames of 0.25 s a click lasts two frames and music four; the frame counts in the tests
    // rest on these lengths.
    audio_->RegisterClip("click", 0.5);
    audio_->RegisterClip("music", 1.0);
  }
  AudioSource& MakeSource(const std::string& clip, const std::string& name = "Speaker") {
    auto& source = engine_.CreateObject(name).AddComponent<AudioSource>();
    source.clip = clip;
    return source;
  }

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
      engine_.Step(kFrame);
    }
  }

  // Expects exactly one voice. EXPECT does not stop the function, so with no voice it returns -1,
  // which no real playhead can be, instead of calling front on an empty list.
  double PlayheadOfOnlyVoice() const {
    const auto voices = backend_->VoiceIds();
    EXPECT_EQ(voices.size(), 1u);
    return voices.empty() ? -1.0 : backend_->Playhead(voices.front()).value_or(-1.0);
  }

  Engine engine_;
  SilentAudioBackend* backend_ = nullptr;
  Audio* audio_ = nullptr;
};

// framesPlaying is one less than the frames the 1 s clip needs at its pitch. At pitch 0.5 it lasts
// 2 s, or 8 frames, so it must still play after 7.
struct LengthCase {
  const char* name;
  float pitch;
  bool loop;
  int framesPlaying;  // frames after which the voice must still play
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class AudioLengthTest : public AudioTest, public testing::WithParamInterface<LengthCase> {};

// Checks the voice after every frame it should last, then runs one more, in which a voice that
// does not loop must end. ClampedHigh asks for pitch 8, at which the clip would take 0.125 s and
// be over within the first frame; still playing there proves the limit.
TEST_P(AudioLengthTest, PlaysForClipLengthOverPitch) {
  const LengthCase& c = GetParam();
  AudioSource& source = MakeSource("music");  // 1 second at pitch 1
  source.pitch = c.pitch;
  source.loop = c.loop;
  source.Play();
  for (int frame = 1; frame <= c.framesPlaying; ++frame) {
    engine_.Step(kFrame);
    ASSERT_TRUE(source.IsPlaying()) << "after frame " << frame;
  }
  engine_.Step(kFrame);
  EXPECT_EQ(source.IsPlaying(), c.loop);
  if (c.loop) {
    // Five quarter-seconds at pitch 1 wrap round to a quarter into the clip.
    EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.25);
  }
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioLengthTest,
                         testing::Values(LengthCase{"Normal", 1.0f, false, 3},
                                         LengthCase{"Double", 2.0f, false, 1},
                                         LengthCase{"Half", 0.5f, false, 7},
                                         LengthCase{"ClampedHigh", 8.0f, false, 1},
                                         LengthCase{"Looping", 1.0f, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, PlayRestartsTheMainVoiceAndStopEndsIt) {
  AudioSource& source = MakeSource("music");
  source.Play();
  StepFrames(2);
  // The first voice is half a second in by now. Playing again leaves one voice, at 0, and not two
  // that overlap.
  source.Play();
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.0);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(backend_->VoiceIds().empty());
}

// Starts its object's source from inside a frame, the way a button handler does.
class PlayInFirstUpdate : public Behaviour<PlayInFirstUpdate> {
 public:
  static void Describe(TypeBuilder<PlayInFirstUpdate>& type) { type.Name("PlayInFirstUpdate"); }
  // The flag limits this to one call. Playing in every Update would restart the voice each frame
  // and hold the playhead at 0.
  void Update() override {
    if (!played_) {
      played_ = true;
      GetComponent<AudioSource>()->Play();
    }
  }

 private:
  bool played_ = false;
};

TEST_F(AudioTest, SoundStartedDuringAFrameCountsTimeFromThen) {
  AudioSource& source = MakeSource("music");
  source.GetObject().AddComponent<PlayInFirstUpdate>();
  engine_.Step(kFrame);
  // The voice began within this frame, so none of the frame's 0.25 s counts for it; the next frame
  // is its first full one.
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.0);
  engine_.Step(kFrame);
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.25);
}

TEST_F(AudioTest, OneShotsOverlapTheMainVoiceAndEachOther) {
  AudioSource& source = MakeSource("music");
  source.volume = 0.8f;
  source.Play();
  source.PlayOneShot("click", 0.5f);
  // Sets the clicks a quarter second apart, so that they end in different frames.
  engine_.Step(kFrame);
  source.PlayOneShot("click");
  // The ids come in the order the voices started: the music, the first click, the second click.
  // They are kept to ask about the music after it has ended.
  const auto voices = backend_->VoiceIds();
  ASSERT_EQ(voices.size(), 3u);
  // A one-shot's volume is the source's times its own: 0.8 x 0.5 = 0.4. Without an own value it is
  // the source's 0.8.
  EXPECT_FLOAT_EQ(backend_->Settings(voices[1])->volume, 0.4f);
  EXPECT_FLOAT_EQ(backend_->Settings(voices[2])->volume, 0.8f);
  EXPECT_FALSE(backend_->Settings(voices[1])->loop);

  // Half a second in, the first click has ended; the main voice and the later click go on.
  StepFrames(1);
  EXPECT_EQ(backend_->VoiceIds().size(), 2u);
  // This makes a full second since Play, the length of the music, so the main voice is over as
  // well.
  StepFrames(2);
  EXPECT_FALSE(backend_->IsVoicePlaying(voices[0]));
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  source.PlayOneShot("click");
  source.Stop();
  EXPECT_TRUE(backend_->VoiceIds().empty()) << "Stop ends one-shots too";
}

TEST_F(AudioTest, OneShotKeepsPlayingWhenMainVoiceIsReplaced) {
  AudioSource& source = MakeSource("music");
  source.PlayOneShot("click");
  source.Play();
  source.Play();
  // The second Play replaces the main voice and leaves the click alone: one of each remains.
  EXPECT_EQ(backend_->VoiceIds().size(), 2u);
}

TEST_F(AudioTest, GlobalPauseFreezesThePlayhead) {
  AudioSource& source = MakeSource("music");
  source.Play();
  engine_.Step(kFrame);
  audio_->SetPaused(true);
  EXPECT_TRUE(audio_->IsPaused());
  AudioSource& late = MakeSource("click", "Late");
  // Started during the pause, this voice counts as playing but waits at 0.
  late.Play();
  // Five seconds, longer than either clip, so a voice that was still moving would have ended.
  StepFrames(20);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(late.IsPlaying());
  const auto voices = backend_->VoiceIds();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_DOUBLE_EQ(*backend_->Playhead(voices[0]), 0.25);
  EXPECT_DOUBLE_EQ(*backend_->Playhead(voices[1]), 0.0);

  audio_->SetPaused(false);
  engine_.Step(kFrame);
  // Both go on from where they stood, 0.25 and 0, with no jump for the paused time.
  EXPECT_DOUBLE_EQ(*backend_->Playhead(voices[0]), 0.5);
  EXPECT_DOUBLE_EQ(*backend_->Playhead(voices[1]), 0.25);
}

TEST_F(AudioTest, TimeScaleZeroDoesNotStopSound) {
  // Sound runs on unscaled time: the half-second click still ends after two frames.
  engine_.Time().SetTimeScale(0.0f);
  AudioSource& source = MakeSource("click");
  source.Play();
  engine_.Step(kFrame);
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.25);
  engine_.Step(kFrame);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, SwitchingTheObjectOffStopsItAndOnRestartsPlayOnAwake) {
  Engine& engine = engine_;
  // The fields are set while the scene is being built, and playOnAwake takes effect within
  // LoadScene: the music plays before any frame has been stepped.
  engine.RegisterScene("Menu", [](Engine& e) {
    auto& music = e.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.playOnAwake = true;
  });
  engine.LoadScene("Menu");
  Object& object = *engine.RootObjects().front();
  auto* music = object.GetComponent<AudioSource>();
  EXPECT_TRUE(music->IsPlaying());

  // Half a second in, so that a voice resumed at 0.5 could be told from one started over at 0.
  StepFrames(2);
  object.SetActive(false);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(backend_->VoiceIds().empty());

  object.SetActive(true);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.0);

  // Switching off the component alone ends the voice too, with the object still active.
  music->SetEnabled(false);
  EXPECT_TRUE(backend_->VoiceIds().empty());
}

TEST_F(AudioTest, DestroyingTheObjectStopsItsVoices) {
  AudioSource& source = MakeSource("music");
  source.Play();
  source.PlayOneShot("click");
  engine_.Destroy(source.GetObject());
  // The voices are checked after a full frame, by which time the destruction must have reached the
  // backend.
  engine_.Step(kFrame);
  EXPECT_TRUE(backend_->VoiceIds().empty());
}

TEST_F(AudioTest, UnknownClipWarnsOnceAndPlaysNothing) {
  LogCapture log(engine_.GetLog());
  AudioSource& source = MakeSource("mussic");
  source.Play();
  source.Play();
  source.PlayOneShot("mussic");
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(backend_->VoiceIds().empty());
  // Three tries with the same wrong name, through both ways of playing, give a single line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("'mussic'"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("Speaker"), std::string::npos);

  // The warning is held back per name, so another wrong name gets a line of its own.
  source.PlayOneShot("clik");
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(AudioTest, InactiveSourceRefusesToPlay) {
  LogCapture log(engine_.GetLog());
  AudioSource& source = MakeSource("click");
  source.GetObject().SetActive(false);
  // The clip is a known one, so being inactive is the only reason to refuse. Play and PlayOneShot
  // each log it.
  source.Play();
  source.PlayOneShot("click");
  EXPECT_TRUE(backend_->VoiceIds().empty());
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Speaker is disabled or inactive"));
}

TEST_F(AudioTest, VolumePitchAndMuteReachPlayingVoices) {
  AudioSource& source = MakeSource("music");
  source.loop = true;
  source.Play();
  source.PlayOneShot("click", 0.5f);
  // Changed after both voices have started; the new values reach them with the next step.
  source.volume = 0.5f;
  source.pitch = 2.0f;
  engine_.Step(kFrame);
  const auto voices = backend_->VoiceIds();
  // Both must still be there. A whole frame at pitch 2 would have brought the 0.5 s click to its
  // end, so the new pitch counts from after this frame.
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(backend_->Settings(voices[0])->volume, 0.5f);
  EXPECT_FLOAT_EQ(backend_->Settings(voices[0])->pitch, 2.0f);
  // The click keeps the factor it was started with: 0.5 of the source's new 0.5 is 0.25.
  EXPECT_FLOAT_EQ(backend_->Settings(voices[1])->volume, 0.25f);
  EXPECT_FLOAT_EQ(backend_->Settings(voices[1])->pitch, 2.0f);

  source.mute = true;
  // Above the range and muted at once: mute gives 0 whatever the volume says, and unmuting brings
  // the clamped 1.
  source.volume = 7.0f;
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(backend_->Settings(voices[0])->volume, 0.0f);
  source.mute = false;
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(backend_->Settings(voices[0])->volume, 1.0f) << "volume is clamped to 1";
}

TEST_F(AudioTest, CopyOfAPlayingSourceStartsSilent) {
  AudioSource& original = MakeSource("music");
  original.loop = true;
  original.Play();
  Object& copyObject = engine_.Instantiate(original.GetObject());
  auto* copy = copyObject.GetComponent<AudioSource>();
  EXPECT_EQ(copy->clip, "music");
  EXPECT_FALSE(copy->IsPlaying());
  // Neither stopping nor destroying the copy may touch the original's voice, as it would if the
  // copy had taken over the voice id.
  copy->Stop();
  engine_.Destroy(copyObject);
  engine_.Step(kFrame);
  EXPECT_TRUE(original.IsPlaying());
}

TEST_F(AudioTest, ScriptsPlayThroughDeclaredOperations) {
  AudioSource& source = MakeSource("");
  const TypeInfo& type = source.Type();
  // Goes through the type's fields and operations by name, so renaming one in its description
  // breaks this path even though the C++ calls still compile.
  type.FindField("clip")->set(source, FieldValue(std::string("click")));
  type.FindOperation("Play")->invoke(source, 0);
  EXPECT_TRUE(source.IsPlaying());
  type.FindOperation("Stop")->invoke(source, 0);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, RegisteringAClipAgainReplacesItsLength) {
  audio_->RegisterClip("click", 2.0);
  ASSERT_NE(audio_->FindClip("click"), nullptr);
  EXPECT_DOUBLE_EQ(audio_->FindClip("click")->lengthSeconds, 2.0);
  // An unknown name gives null and does not add an entry.
  EXPECT_EQ(audio_->FindClip("clack"), nullptr);
}

TEST_F(AudioTest, ASpatialSourceIsPlacedAtItsObjectAndFollowsIt) {
  AudioSource& source = MakeSource("music");
  source.spatial = true;
  source.minDistance = 2.0f;
  source.maxDistance = 40.0f;
  source.loop = true;
  source.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
  source.Play();
  source.PlayOneShot("click");
  // The main voice and the one-shot, both placed at the source's object.
  const auto voices = backend_->VoiceIds();
  ASSERT_EQ(voices.size(), 2u);
  for (VoiceId voice : voices) {
    const auto spatial = backend_->Settings(voice)->spatial;
    ASSERT_TRUE(spatial.has_value());
    EXPECT_EQ(spatial->position, glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(spatial->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(spatial->maxDistance, 40.0f);
  }

  // Moved after the start: one step later both running voices have the new position.
  source.GetTransform().SetPosition({-1.0f, 2.0f, 0.0f});
  engine_.Step(kFrame);
  for (VoiceId voice : voices) {
    EXPECT_EQ(backend_->Settings(voice)->spatial->position, glm::vec3(-1.0f, 2.0f, 0.0f));
  }

  AudioSource& music = MakeSource("music", "Music");
  music.Play();
  // The last id is the voice just started. Its settings hold no spatial part at all, rather than
  // one at the origin.
  EXPECT_FALSE(backend_->Settings(backend_->VoiceIds().back())->spatial.has_value())
      << "a source that is not spatial plays in both ears alike";
}

TEST_F(AudioTest, BadDistancesOfASpatialSourceAreRaisedToWorkingOnes) {
  AudioSource& source = MakeSource("click");
  source.spatial = true;
  source.minDistance = -3.0f;
  // Comparisons with NaN are false, so a plain test for a maximum below the minimum would let it
  // through.
  source.maxDistance = std::nanf("");
  source.Play();
  const auto spatial = backend_->Settings(backend_->VoiceIds().front())->spatial;
  ASSERT_TRUE(spatial.has_value());
  // Checks the rule and not the values: the minimum is above 0 and the maximum above the minimum.
  EXPECT_GT(spatial->minDistance, 0.0f);
  EXPECT_GT(spatial->maxDistance, spatial->minDistance);
}

TEST_F(AudioTest, TheListenerHandsItsPoseToTheBackend) {
  Object& camera = engine_.CreateObject("Camera");
  camera.GetTransform().SetPosition({1.0f, 1.7f, -2.0f});
  // The position is set before the listener is added, because adding it passes the pose on without
  // waiting for a frame.
  camera.AddComponent<AudioListener>();
  EXPECT_EQ(backend_->Listener().position, glm::vec3(1.0f, 1.7f, -2.0f)) << "at once";

  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  camera.GetTransform().SetPosition({5.0f, 1.7f, 0.0f});
  camera.GetTransform().SetRotation(turned);
  engine_.Step(kFrame);
  EXPECT_EQ(backend_->Listener().position, glm::vec3(5.0f, 1.7f, 0.0f));
  // The dot product of two unit quaternions is 1 when they are the same rotation, which allows for
  // rounding where an exact compare would not.
  EXPECT_NEAR(glm::dot(backend_->Listener().rotation, turned), 1.0f, 1e-5f);
}

TEST_F(AudioTest, MasterVolumeIsClampedAndPassedOn) {
  // Pairs of the value given and the value kept: 3 is cut to 1, -1 is raised to 0, and NaN becomes
  // 0.
  for (const auto& [given, kept] : {std::pair{0.25f, 0.25f}, std::pair{3.0f, 1.0f},
                                    std::pair{-1.0f, 0.0f}, std::pair{std::nanf(""), 0.0f}}) {
    audio_->SetMasterVolume(given);
    EXPECT_FLOAT_EQ(audio_->MasterVolume(), kept) << given;
    EXPECT_FLOAT_EQ(backend_->MasterVolume(), kept) << given;
  }
}

TEST_F(AudioTest, SuspendHoldsSoundAndComingBackKeepsTheGamesPause) {
  AudioSource& source = MakeSource("music");
  source.Play();
  // Suspending the engine holds the sound as well, so two frames leave the playhead at 0. Only the
  // audio is let go again below.
  engine_.Suspend();
  StepFrames(2);
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.0) << "held while in the background";
  audio_->SetSuspended(false);
  engine_.Step(kFrame);
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.25);

  // Pause and suspend are kept apart: ending the suspend must not clear the pause, so the playhead
  // stays at 0.25.
  audio_->SetPaused(true);
  audio_->SetSuspended(true);
  audio_->SetSuspended(false);
  engine_.Step(kFrame);
  EXPECT_DOUBLE_EQ(PlayheadOfOnlyVoice(), 0.25) << "the game's pause outlasts the suspend";
}

TEST_F(AudioTest, AClipOfSamplesLastsAsLongAsThem) {
  auto sound = std::make_shared<SoundData>();
  // Two samples at 4 per second last 0.5 s, so the clip plays through one frame of 0.25 s and ends
  // with the second.
  sound->sampleRate = 4;
  sound->samples = {0.1f, 0.2f};
  audio_->RegisterClip("short", sound);
  ASSERT_NE(audio_->FindClip("short"), nullptr);
  EXPECT_DOUBLE_EQ(audio_->FindClip("short")->lengthSeconds, 0.5);
  AudioSource& source = MakeSource("short");
  source.Play();
  engine_.Step(kFrame);
  EXPECT_TRUE(source.IsPlaying());
  engine_.Step(kFrame);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
