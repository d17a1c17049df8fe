#include "game/hud/Hud.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "kit/GrenadeThrower.h"
#include "kit/WeaponBehavior.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (object && object->ActiveSelf() != shown) {
    object->SetActive(shown);
  }
}

std::string ReloadHintFor(const kit::WeaponBehavior& gun) {
  if (gun.Reloading()) {
    return "Reloading";
  }
  if (gun.bulletsLeft > 0) {
    return "";
  }
  return gun.ammo > 0 ? "Empty: reload" : "Out of ammo";
}

}  // namespace

void Hud::Describe(engine::TypeBuilder<Hud>& type) {
  type.Name("Hud")
      .Field("player", &Hud::player)
      .Field("hands", &Hud::hands)
      .Field("crosshair", &Hud::crosshair)
      .Field("ammoText", &Hud::ammoText)
      .Field("reloadHint", &Hud::reloadHint)
      .Field("healthBar", &Hud::healthBar)
      .Field("hitMarker", &Hud::hitMarker)
      .Field("killMarker", &Hud::killMarker)
      .Field("coinsRise", &Hud::coinsRise)
      .Field("record", &Hud::record)
      .Field("hitsShown", &Hud::hitsShown)
      .Field("killsShown", &Hud::killsShown);
}

void Hud::Start() { instance = this; }

void Hud::Update() {
  ShowWeapon();
  ShowHealth();
  ShowMarkers();
}

void Hud::AnimalHit(const std::string& kind, float metres, bool killed) {
  if (record) {
    record->AnimalHit(kind, metres, killed);
  }
  const double now = GetEngine().Time().Now();
  if (killed) {
    ++killsShown;
    killUntil_ = now + kKillMarkerSeconds;
    hitUntil_ = -1.0;
  } else {
    ++hitsShown;
    hitUntil_ = now + kHitMarkerSeconds;
  }
  ShowMarkers();
}

void Hud::CoinsEarned(std::int32_t coins) {
  if (record) {
    record->CoinsEarned(coins);
  }
  if (!coinsRise) {
    return;
  }
  coinsRise->text = "+" + std::to_string(coins);
  coinsSince_ = GetEngine().Time().Now();
  ShowMarkers();
}

void Hud::ShowWeapon() {
  const kit::WeaponBehavior* weapon = hands ? hands->Current() : nullptr;
  const bool isGun = weapon && !weapon->GetComponent<kit::GrenadeThrower>();
  // The scope draws its own cross hairs.
  SetShown(crosshair, weapon && !weapon->zoomed);
  if (ammoText) {
    ammoText->text =
        isGun ? std::to_string(weapon->bulletsLeft) + " / " + std::to_string(weapon->ammo) : "";
  }
  if (reloadHint) {
    reloadHint->text = isGun ? ReloadHintFor(*weapon) : "";
  }
}

void Hud::ShowHealth() {
  if (!healthBar || !player) {
    return;
  }
  const float most = player->maximumHitPoints;
  healthBar->fillAmount = most > 0.0f ? std::clamp(player->hitPoints / most, 0.0f, 1.0f) : 0.0f;
}

void Hud::ShowMarkers() {
  const double now = GetEngine().Time().Now();
  SetShown(hitMarker, now < hitUntil_);
  SetShown(killMarker, now < killUntil_);
  if (!coinsRise) {
    return;
  }
  const bool rising = coinsSince_ >= 0.0 && now < coinsSince_ + kCoinsRiseSeconds;
  SetShown(coinsRise->GetObject(), rising);
  auto* rect = coinsRise->GetComponent<engine::RectTransform>();
  if (!rect) {
    return;
  }
  if (!coinsBaseKnown_) {
    coinsBaseY_ = rect->offsetMin.y;
    coinsBaseKnown_ = true;
  }
  const float share = rising ? static_cast<float>((now - coinsSince_) / kCoinsRiseSeconds) : 0.0f;
  const float height = rect->offsetMax.y - rect->offsetMin.y;
  const float bottom = coinsBaseY_ + share * kCoinsRisePixels;
  rect->SetAnchors(glm::vec2(rect->anchorMin), glm::vec2(rect->anchorMax),
                   {rect->offsetMin.x, bottom}, {rect->offsetMax.x, bottom + height});
  coinsRise->alpha = 1.0f - share * share;
}

}  // namespace game
