#include "animals/AnimalVoice.h"

#include <array>

#include "animals/HealthCore.h"
#include "engine/core/Engine.h"

namespace animals {

using game::AnimalCall;

namespace {

struct CallSound {
  float pitch;
  float volume;
  // What a subtitle says it does; null: the kind's own call.
  const char* words;
};

// In AnimalCall's order.
constexpr std::array<CallSound, 5> kCallSounds = {{
    {1.0f, 1.0f, nullptr},    // notices
    {1.1f, 0.8f, "charges"},  // charges
    {1.6f, 0.7f, nullptr},    // winds up: short and sharp
    {1.2f, 1.0f, "strikes"},  // strikes
    {0.75f, 1.0f, "falls"},   // dies: low
}};

}  // namespace

void AnimalVoice::Describe(engine::TypeBuilder<AnimalVoice>& type) {
  type.Name("AnimalVoice")
      .Field("clip", &AnimalVoice::clip)
      .Field("kindName", &AnimalVoice::kindName)
      .Field("words", &AnimalVoice::words)
      .Field("source", &AnimalVoice::source)
      .Field("calls", &AnimalVoice::calls);
}

void AnimalVoice::Start() {
  health_ = GetComponent<HealthCore>();
  controller_ = GetComponent<ControllerCore>();
  if (const ControllerCore* controller = controller_.Get()) {
    lastState_ = controller->State();
    lastStrikes_ = controller->strikesStarted;
  }
}

void AnimalVoice::Update() {
  if (dead_) {
    return;
  }
  if (const HealthCore* health = health_.Get(); health && health->IsDead()) {
    dead_ = true;
    Call(AnimalCall::Dies);
    return;
  }
  const ControllerCore* controller = controller_.Get();
  if (!controller || !controller->Enabled()) {
    return;
  }
  const AnimalState state = controller->State();
  if (state == AnimalState::CHASE && lastState_ != AnimalState::CHASE) {
    Call(lastState_ == AnimalState::PATROL ? AnimalCall::Notices : AnimalCall::Charges);
  }
  lastState_ = state;
  if (state != AnimalState::PATROL) {
    if (game::DangerView* danger = game::DangerView::instance.Get()) {
      danger->Chasing(GetTransform().Position());
    }
  }
  if (controller->strikesStarted != lastStrikes_) {
    lastStrikes_ = controller->strikesStarted;
    Call(AnimalCall::WindsUp);
  }
  const bool pointOn = controller->AttackPoint && controller->AttackPoint->ActiveSelf();
  if (pointOn && !pointWasOn_) {
    Call(AnimalCall::Strikes);
  }
  pointWasOn_ = pointOn;
}

void AnimalVoice::Call(AnimalCall call) {
  ++calls;
  const CallSound& sound = kCallSounds[static_cast<std::size_t>(call)];
  if (source) {
    source->pitch = sound.pitch;
    source->PlayOneShot(clip, sound.volume);
  }
  if (game::DangerView* danger = game::DangerView::instance.Get()) {
    danger->Heard(kindName, sound.words ? sound.words : words, call, GetTransform().Position());
  }
}

}  // namespace animals
