#include "kit/FPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/StoreModule.h"
#include "game/StoreKeys.h"
#include "kit/LevelEnd.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

// Seconds of game time the pain overlay stays up after a blast.
constexpr double kPainFlashSeconds = 0.4;

}  // namespace

void FPSPlayer::Describe(engine::TypeBuilder<FPSPlayer>& type) {
  type.Name("FPSPlayer")
      .Field("hitPoints", &FPSPlayer::hitPoints)
      .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
      .Field("painFadeObj", &FPSPlayer::painFadeObj)
      .Field("PainSound", &FPSPlayer::PainSound)
      .Field("TemporaryHealth", &FPSPlayer::TemporaryHealth)
      .Field("TotalHealthLefts", &FPSPlayer::TotalHealthLefts)
      .Field("HealthText", &FPSPlayer::HealthText)
      .Field("painBig", &FPSPlayer::painBig)
      .Field("healthPackTries", &FPSPlayer::healthPackTries)
      .Operation("GiveHealth", &FPSPlayer::GiveHealth);
}

void FPSPlayer::Start() {
  instance = this;
  PainSound = GetComponent<engine::AudioSource>();
  if (PainSound) {
    PainSound->clip = painBig;
  }
  TemporaryHealth = hitPoints;
}

void FPSPlayer::Update() {
  if (PlayerInput* input = GetComponent<PlayerInput>()) {
    input->DropUnlessHeard();
    if (input->TakeHealthPack()) {
      GiveHealth();
    }
  }
  engine::KeyValueStore& store = GetEngine().Get<engine::StoreModule>().Store();
  if (TotalHealthLefts) {
    TotalHealthLefts->text = std::to_string(store.GetInt(game::keys::kGiveHealth));
  }
  if (HealthText) {
    // The default rounding mode rounds halves to the even neighbour: 2.5 shows 2.
    HealthText->text = std::to_string(static_cast<long>(std::nearbyint(hitPoints)));
  }
  // One hit point left is no life left.
  if (hitPoints <= 1.0f) {
    hitPoints = 0.0f;
    if (LevelEnd* level = LevelEnd::Registered()) {
      level->GameOver();
    }
  }
}

void FPSPlayer::GiveHealth() {
  ++healthPackTries;
  if (hitPoints >= TemporaryHealth) {
    return;
  }
  engine::KeyValueStore& store = GetEngine().Get<engine::StoreModule>().Store();
  const std::int32_t packs = store.GetInt(game::keys::kGiveHealth);
  if (packs < 1) {
    return;
  }
  hitPoints = TemporaryHealth;
  store.SetInt(game::keys::kGiveHealth, packs - 1);
}

void FPSPlayer::ApplyDamage(float damage) {
  hitPoints = std::max(0.0f, hitPoints - std::max(0.0f, damage));
  if (PainSound) {
    PainSound->Play();
  }
  if (painFadeObj) {
    painFadeObj->SetActive(true);
    StartRoutine(PainFlash());
  }
}

engine::Routine FPSPlayer::PainFlash() {
  co_await engine::Seconds(kPainFlashSeconds);
  if (painFadeObj) {
    painFadeObj->SetActive(false);
  }
}

}  // namespace kit
