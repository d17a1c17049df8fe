#pragma once
/// The first-person player: hit points that the animals lower directly, the pain overlay and
/// sound they switch on, health packs, and the death rule that loses the level.

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace kit {

/// The player's object carries the tag "Player" and sits on the player layer (the game names it).
class FPSPlayer : public engine::Behaviour<FPSPlayer> {
 public:
  /// The live player, published before its first frame.
  static inline engine::Ref<FPSPlayer> instance;

  /// Current hit points; at 1 or less the level is lost.
  float hitPoints = 100.0f;
  /// Upper bound for healing.
  float maximumHitPoints = 100.0f;
  /// Full-screen pain tint, switched on and off by attacking animals.
  engine::Ref<engine::Object> painFadeObj;
  /// The player's own audio source, played by attacking animals.
  engine::Ref<engine::AudioSource> PainSound;
  /// The hit points the player started with; a health pack restores to this value.
  float TemporaryHealth = 0.0f;
  /// Shows the health packs in stock.
  engine::Ref<engine::Text> TotalHealthLefts;
  /// Shows the hit points, rounded to a whole number.
  engine::Ref<engine::Text> HealthText;
  /// The clip the pain sound plays: the shipped cry of pain.
  std::string painBig = "PlayerPain";
  /// Times a health pack was asked for, whether one was spent or not (a first hunt's tip
  /// waits for it).
  std::int32_t healthPackTries = 0;

  static void Describe(engine::TypeBuilder<FPSPlayer>& type);

  /// Publishes the player, takes its own audio source as the pain sound, notes the starting hit
  /// points.
  void Start() override;
  /// A health pack asked for by the player's PlayerInput, read-outs, then the death rule.
  void Update() override;

  /// Health pack: back to the starting hit points for one stored pack, if hurt and in stock.
  void GiveHealth();
  /// The kit's own damage (blasts): takes `damage` hit points (>= 0, never below 0), flashes
  /// the pain overlay for a moment and cries out. The death rule acts on what is left.
  void ApplyDamage(float damage);

 private:
  engine::Routine PainFlash();
};

}  // namespace kit
