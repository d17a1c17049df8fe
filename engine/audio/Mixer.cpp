/*
 * Sums voices from a fixed table into interleaved stereo floats. Start fills a slot, the setters
 * change its settings in place, and Mix reads those settings once per buffer, adds each live voice
 * and clips the sum. Mix only marks an ended voice as finished, since dropping its samples there
 * could free memory; ReleaseFinished or a later Start clears the slot. Nothing here locks, so
 * callers must keep their calls from overlapping.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
  TG_ASSERT(outputRate > 0, "a mixer needs an output rate above 0");
}

VoiceId Mixer::Start(const AudioClip& clip, const VoiceSettings& settings) {
  Voice* slot = FreeSlot();
  if (!slot) {
    return {};
  }
  Voice voice;
  voice.id = nextId_++;
  voice.sound = clip.sound;
  voice.settings = settings;
  if (clip.sound && clip.sound->sampleRate > 0) {
    voice.samples = clip.sound->samples.data();
    voice.frameCount = clip.sound->samples.size();
    // A 24000 Hz clip on a 48000 Hz output steps by 0.5, so each clip frame spans two output
    // frames.
    voice.step = static_cast<double>(clip.sound->sampleRate) / outputRate_;
  } else {
    // Without samples the length is counted in output frames and the step stays 1: 0.5 s at 48000
    // Hz is 24000 silent frames.
    voice.frameCount = static_cast<std::size_t>(std::llround(clip.lengthSeconds * outputRate_));
  }
  *slot = std::move(voice);
  return VoiceId{slot->id};
}

// Takes the first free or finished slot, else the voice with the lowest id, which is the oldest,
// among those that do not loop. Null means that every slot holds a live loop.
Mixer::Voice* Mixer::FreeSlot() {
  Voice* oldestOneShot = nullptr;
  for (Voice& voice : voices_) {
    if (voice.id == 0 || voice.finished) {
      return &voice;
    }
    if (!voice.settings.loop && (!oldestOneShot || voice.id < oldestOneShot->id)) {
      oldestOneShot = &voice;
    }
  }
  return oldestOneShot;
}

void Mixer::Stop(VoiceId voice) {
  if (Voice* found = Find(voice)) {
    *found = Voice{};
  }
}

bool Mixer::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void Mixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* found = Find(voice)) {
    found->settings.volume = volume;
  }
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
  if (Voice* found = Find(voice)) {
    found->settings.pitch = pitch;
  }
}

void Mixer::SetPosition(VoiceId voice, glm::vec3 position) {
  if (Voice* found = Find(voice); found && found->settings.spatial) {
    found->settings.spatial->position = position;
  }
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(voice));
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  // Free slots carry id 0, so an empty id would otherwise match one of them.
  if (!voice) {
    return nullptr;
  }
  for (const Voice& slot : voices_) {
    if (slot.id == voice.value) {
      return slot.finished ? nullptr : &slot;
    }
  }
  return nullptr;
}

StereoGains Mixer::TargetGains(const Voice& voice) const {
  const float scale =
      std::clamp(voice.settings.volume, 0.0f, 1.0f) * std::clamp(masterVolume_, 0.0f, 1.0f);
  if (!voice.settings.spatial) {
    return {scale, scale};
  }
  const StereoGains placed = SpatialGains(listener_, *voice.settings.spatial);
  return {placed.left * scale, placed.right * scale};
}

void Mixer::Mix(float* stereo, std::size_t frames) {
  // Voices add to the buffer, so it must start at zero; while paused, this is also the silence
  // that is played.
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  if (paused_ || frames == 0) {
    return;
  }
  for (Voice& voice : voices_) {
    if (voice.id != 0 && !voice.finished) {
      MixVoice(voice, stereo, frames);
    }
  }
  for (std::size_t i = 0; i < 2 * frames; ++i) {
    stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
  }
}

void Mixer::MixVoice(Voice& voice, float* stereo, std::size_t frames) {
  const StereoGains target = TargetGains(voice);
  // A voice's first buffer starts at its target gain instead of ramping up to it.
  const StereoGains from = voice.heard ? voice.gains : target;
  voice.gains = target;
  voice.heard = true;
  const double step = voice.step * static_cast<double>(voice.settings.pitch);
  const auto count = static_cast<double>(voice.frameCount);
  if (voice.frameCount == 0) {
    // Nothing to play: a one-shot is over at once, a loop keeps going silently.
    voice.finished = !voice.settings.loop;
    return;
  }
  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.position >= count) {
      if (!voice.settings.loop) {
        voice.finished = true;
        return;
      }
      // The overshoot is kept: position 100.5 in a clip of 100 frames goes on at 0.5. fmod also
      // copes with a step longer than the clip.
      voice.position = std::fmod(voice.position, count);
    }
    float sample = 0.0f;
    if (voice.samples) {
      // Linear interpolation between neighbours: the resampling to the output rate and pitch.
      const auto index = static_cast<std::size_t>(voice.position);
      const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
      // After the last frame a loop blends into its first frame, a one-shot into silence.
      const float next = index + 1 < voice.frameCount ? voice.samples[index + 1]
                         : voice.settings.loop        ? voice.samples[0]
                                                      : 0.0f;
      sample = voice.samples[index] + (next - voice.samples[index]) * fraction;
    }
    // t reaches exactly 1 on the last frame, so the next buffer's ramp begins at the gain where
    // this one ended.
    const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
    stereo[2 * i] += sample * (from.left + (target.left - from.left) * t);
    stereo[2 * i + 1] += sample * (from.right + (target.right - from.right) * t);
    voice.position += step;
  }
  // Ended on this buffer's last frame: over now, not one buffer later.
  voice.finished = !voice.settings.loop && voice.position >= count;
}

// Find already passes over finished voices, so clearing their slots changes nothing for whoever
// still holds the ids.
void Mixer::ReleaseFinished() {
  for (Voice& voice : voices_) {
    if (voice.finished) {
      voice = Voice{};
    }
  }
}

}  // namespace engine
