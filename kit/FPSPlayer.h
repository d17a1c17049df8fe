#pragma once
/// The first-person player: hit points that the animals lower directly, the pain overlay and
/// sound they switch on, and the health-pack read-out.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace kit {

/// The player's object carries the tag "Player" and sits on the player layer (the game names it).
class FPSPlayer : public engine::Behaviour<FPSPlayer> {
 public:
  /// The live player.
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

  static void Describe(engine::TypeBuilder<FPSPlayer>& type) {
    type.Name("FPSPlayer")
        .Field("hitPoints", &FPSPlayer::hitPoints)
        .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .Field("painFadeObj", &FPSPlayer::painFadeObj)
        .Field("PainSound", &FPSPlayer::PainSound)
        .Field("TemporaryHealth", &FPSPlayer::TemporaryHealth)
        .Field("TotalHealthLefts", &FPSPlayer::TotalHealthLefts);
  }
};

}  // namespace kit
