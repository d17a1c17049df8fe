#include "scenes/HuntSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/sounds/Footsteps.h"
#include "game/sounds/GrenadeSounds.h"
#include "game/sounds/WeaponSounds.h"
#include "kit/FPSPlayer.h"
#include "kit/GrenadeThrower.h"
#include "kit/PlayerWeapons.h"

namespace scenes {
namespace {

constexpr const char* kExplosion = "Explosion";

engine::AudioSource& Spatial(engine::Object& object, float reach) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.spatial = true;
  source.minDistance = 2.0f;
  source.maxDistance = reach;
  return source;
}

}  // namespace

void AddHuntSounds(engine::Engine& engine, kit::FPSPlayer& player, kit::GrenadeThrower& thrower) {
  if (auto* hands = player.GetComponent<kit::PlayerWeapons>()) {
    for (const engine::Ref<engine::Object>& weapon : hands->weapons) {
      if (weapon && !weapon->GetComponent<kit::GrenadeThrower>()) {
        weapon->AddComponent<game::WeaponSounds>().source =
            weapon->AddComponent<engine::AudioSource>();
      }
    }
  }
  engine::Object& feet = engine.CreateObject("Feet", &player.GetObject());
  auto& steps = player.GetObject().AddComponent<game::Footsteps>();
  steps.source = feet.AddComponent<engine::AudioSource>();
  steps.source->volume = 0.6f;

  if (thrower.grenadeLook) {
    Spatial(*thrower.grenadeLook, 60.0f);
    thrower.grenadeLook->AddComponent<game::GrenadeBounce>();
  }
  if (thrower.blastLook) {
    engine::AudioSource& blast = Spatial(*thrower.blastLook, 250.0f);
    blast.clip = kExplosion;
    blast.playOnAwake = true;
  }
}

}  // namespace scenes
