#pragma once
/// The hunter's read-outs over the hunt: the crosshair (hidden while a scope is up, which draws
/// its own), the rounds in the magazine and in reserve with a hint to reload, the hit points as
/// a bar beside their number, and the markers that show a shot or blast landed: a hit marker, a
/// distinct kill marker, and the coins a kill earned rising from it.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HuntRecord.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"

namespace game {

class Hud : public engine::Behaviour<Hud> {
 public:
  /// Seconds of game time a hit marker and a kill marker stay up.
  static constexpr float kHitMarkerSeconds = 0.3f;
  static constexpr float kKillMarkerSeconds = 0.8f;
  /// Seconds the earned coins take to rise, and how far they rise in reference pixels.
  static constexpr float kCoinsRiseSeconds = 1.2f;
  static constexpr float kCoinsRisePixels = 70.0f;

  /// The live HUD, published before its first frame: animals report hits to it.
  static inline engine::Ref<Hud> instance;

  engine::Ref<kit::FPSPlayer> player;
  engine::Ref<kit::PlayerWeapons> hands;
  engine::Ref<engine::Object> crosshair;
  /// "rounds in the magazine / rounds in reserve" of the gun in hand; empty for the grenade.
  engine::Ref<engine::Text> ammoText;
  /// "Reloading", "Empty: reload" or "Out of ammo"; empty otherwise.
  engine::Ref<engine::Text> reloadHint;
  /// Its fill is the share of the maximum hit points left.
  engine::Ref<engine::Image> healthBar;
  engine::Ref<engine::Object> hitMarker;
  engine::Ref<engine::Object> killMarker;
  /// "+N" coins of the last kill, rising from the kill marker.
  engine::Ref<engine::Text> coinsRise;
  /// Keeps the hunt's record of hits and coins.
  engine::Ref<HuntRecord> record;
  /// Hits and kills reported since the hunt began.
  std::int32_t hitsShown = 0;
  std::int32_t killsShown = 0;

  static void Describe(engine::TypeBuilder<Hud>& type);

  void Start() override;
  void Update() override;

  /// A shot or a blast damaged an animal of `kind` at `metres` from the hunter; `killed` when it
  /// died of it.
  void AnimalHit(const std::string& kind, float metres, bool killed);
  /// A kill paid `coins`.
  void CoinsEarned(std::int32_t coins);

 private:
  void ShowWeapon();
  void ShowHealth();
  void ShowMarkers();

  double hitUntil_ = -1.0;
  double killUntil_ = -1.0;
  double coinsSince_ = -1.0;
  float coinsBaseY_ = 0.0f;
  bool coinsBaseKnown_ = false;
};

}  // namespace game
