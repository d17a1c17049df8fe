#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

struct SdlAudioBackend::Device {
  SDL_AudioDeviceID id = 0;
  std::optional<Mixer> mixer;  // made once the device's rate is known
};

namespace {

constexpr int kWantedRate = 48000;
constexpr Uint16 kBufferFrames = 512;  // about 11 ms at 48 kHz: short enough for a gunshot

void SDLCALL MixCallback(void* userdata, Uint8* stream, int length) {
  // SDL holds the device's lock while this runs, so the main thread's changes wait for it.
  auto* mixer = static_cast<Mixer*>(userdata);
  mixer->Mix(reinterpret_cast<float*>(stream),
             static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

// The main thread's hold on the device's state: only for the few instructions of one change.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(id_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID id_;
};

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return Failure{std::string("SDL audio does not start: ") + SDL_GetError()};
  }
  auto device = std::make_unique<Device>();
  // The mixer lives in the device so that the callback's pointer stays put; the callback does
  // not run before the device is unpaused below, when the mixer exists.
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = MixCallback;
  SDL_AudioSpec obtained{};
  Mixer* mixer = &device->mixer.emplace(kWantedRate);
  wanted.userdata = mixer;
  device->id =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->id == 0) {
    std::string why = std::string("no audio output device opens: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Failure{std::move(why)};
  }
  if (obtained.freq != kWantedRate) {
    // Still paused, so the callback cannot be reading the mixer being replaced.
    mixer = &device->mixer.emplace(obtained.freq);
  }
  SDL_PauseAudioDevice(device->id, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(device), *mixer));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Device> device, Mixer& mixer)
    : device_(std::move(device)), mixer_(mixer) {}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_->id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::OutputRate() const { return mixer_.OutputRate(); }

const char* SdlAudioBackend::DriverName() const { return SDL_GetCurrentAudioDriver(); }

VoiceId SdlAudioBackend::StartVoice(const AudioClip& clip, const VoiceSettings& settings) {
  DeviceLock lock(device_->id);
  return mixer_.Start(clip, settings);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
  DeviceLock lock(device_->id);
  mixer_.Stop(voice);
}

bool SdlAudioBackend::IsVoicePlaying(VoiceId voice) const {
  DeviceLock lock(device_->id);
  return mixer_.IsPlaying(voice);
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  DeviceLock lock(device_->id);
  mixer_.SetVolume(voice, volume);
}

void SdlAudioBackend::SetVoicePitch(VoiceId voice, float pitch) {
  DeviceLock lock(device_->id);
  mixer_.SetPitch(voice, pitch);
}

void SdlAudioBackend::SetVoicePosition(VoiceId voice, glm::vec3 position) {
  DeviceLock lock(device_->id);
  mixer_.SetPosition(voice, position);
}

void SdlAudioBackend::SetListener(const ListenerPose& listener) {
  DeviceLock lock(device_->id);
  mixer_.SetListener(listener);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  DeviceLock lock(device_->id);
  mixer_.SetMasterVolume(volume);
}

void SdlAudioBackend::SetPaused(bool paused) {
  DeviceLock lock(device_->id);
  mixer_.SetPaused(paused);
}

void SdlAudioBackend::Advance(double unscaledSeconds) {
  (void)unscaledSeconds;  // the device's clock moves the voices
  DeviceLock lock(device_->id);
  mixer_.ReleaseFinished();
}

std::unique_ptr<AudioBackend> OpenSoundDevice(Log& log) {
  Result<std::unique_ptr<SdlAudioBackend>> opened = SdlAudioBackend::Open();
  if (!opened) {
    log.Info("Sound is off: " + opened.Error());
    return std::make_unique<SilentAudioBackend>();
  }
  return std::move(*opened);
}

}  // namespace engine
