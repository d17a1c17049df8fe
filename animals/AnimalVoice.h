#pragma once
/// An animal's voice, heard from where it stands: on noticing the hunter, on charging again
/// after a strike, a short sharp warning as a strike winds up, the cry of the strike itself and
/// its death. Each is its kind's one call at its own pitch and loudness.

#include <cstdint>
#include <string>

#include "animals/ControllerCore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/DangerView.h"

namespace animals {

class HealthCore;

/// On the animal's object beside its controller and health (found when it starts), with a
/// spatial AudioSource.
class AnimalVoice : public engine::Behaviour<AnimalVoice> {
 public:
  /// The kind's call, a clip of data/sounds ("BearGrowl").
  std::string clip;
  /// The kind as the hunter names it ("Bear") and what its call is called ("growls").
  std::string kindName;
  std::string words;
  engine::Ref<engine::AudioSource> source;
  /// Calls made since the animal woke.
  std::int32_t calls = 0;

  static void Describe(engine::TypeBuilder<AnimalVoice>& type);

  void Start() override;
  void Update() override;

 private:
  void Call(game::AnimalCall call);

  engine::Ref<HealthCore> health_;
  engine::Ref<ControllerCore> controller_;
  AnimalState lastState_ = AnimalState::PATROL;
  std::int32_t lastStrikes_ = 0;
  bool pointWasOn_ = false;
  bool dead_ = false;
};

}  // namespace animals
