#pragma once
/// The sounds a gun makes besides its shot: the magazine coming out and in when a reload
/// starts, and the dry click of a trigger pulled on an empty magazine.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// On a gun's object beside its WeaponBehavior, with the AudioSource it plays on.
class WeaponSounds : public engine::Behaviour<WeaponSounds> {
 public:
  static constexpr const char* kReload = "Reload";
  static constexpr const char* kEmptyClick = "EmptyClick";

  engine::Ref<engine::AudioSource> source;

  static void Describe(engine::TypeBuilder<WeaponSounds>& type);

  void Update() override;
  /// A reload cut short by a weapon change is heard again at the next one.
  void OnDisable() override;

 private:
  bool wasReloading_ = false;
  bool triggerWasHeld_ = false;
};

}  // namespace game
