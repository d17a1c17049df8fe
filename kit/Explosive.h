#pragma once
/// Something that blows up after its detonation delay (a thrown grenade): every collider in the
/// blast with a clear line to the centre takes damage that falls off with distance.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kit {

/// Counts down from its first frame in game time, explodes, and removes its object.
class Explosive : public engine::Behaviour<Explosive> {
 public:
  /// Seconds of game time from the first frame to the blast.
  float detonationDelay = 3.0f;
  /// Metres, > 0.
  float blastRadius = 8.0f;
  /// Damage at the very centre; none at blastRadius or beyond.
  float blastDamage = 100.0f;
  /// Layers the blast reaches (bit n = layer n; -1: all).
  std::int32_t blastLayers = -1;
  /// The layer whose objects' animal health components take the blast (the game's animals).
  std::int32_t animalLayer = 20;
  /// How the blast looks: a template copied to the blast's centre when it goes off (none:
  /// unseen). The copy looks after its own end.
  engine::Ref<engine::Object> blastLook;

  static void Describe(engine::TypeBuilder<Explosive>& type);

  void Start() override;
  /// The blast, now, at this object's position.
  void Explode();

 private:
  engine::Routine Detonate();
};

}  // namespace kit
