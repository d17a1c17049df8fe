#include "game/Preferences.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"
#include "game/StoreKeys.h"

namespace game {

Preferences Preferences::Instance(engine::KeyValueStore& store) {
  Preferences preferences(store);
  preferences.Load();
  return preferences;
}

void Preferences::Load() {
  level_ = store_->GetInt(keys::kLevel, 1);
  // Below 1 no level button would ever open again, and winning level 1 would not repair it.
  levelUnlock_ = std::max(store_->GetInt(keys::kLevelUnlock, 1), 1);
  score_ = store_->GetInt(keys::kScore, 0);
  rateUs_ = store_->GetInt(keys::kRateUs, 1);
  control_ = store_->GetInt(keys::kControl, 1);
  swordSelected_ = store_->GetInt(keys::kSwordSelected, 1);
  sword1Unlock_ = store_->GetInt(keys::kSword1Unlock, 0);
  sword2Unlock_ = store_->GetInt(keys::kSword2Unlock, 0);
}

void Preferences::Save() {
  store_->SetInt(keys::kLevel, level_);
  store_->SetInt(keys::kLevelUnlock, levelUnlock_);
  store_->SetInt(keys::kScore, score_);
  store_->SetInt(keys::kRateUs, rateUs_);
  store_->SetInt(keys::kControl, control_);
  store_->SetInt(keys::kSwordSelected, swordSelected_);
  store_->SetInt(keys::kSword1Unlock, sword1Unlock_);
  store_->SetInt(keys::kSword2Unlock, sword2Unlock_);
  // A refused commit is logged by the store and stays pending for its next commit.
  static_cast<void>(store_->Save());
}

void Preferences::Reset() {
  store_->DeleteAll();
  static_cast<void>(store_->Save());  // logged and kept pending when refused, as above
  Load();
}

// Each setter saves everything: a setter always writes back the whole snapshot it loaded.
void Preferences::SetLevel(std::int32_t value) {
  level_ = value;
  Save();
}

void Preferences::SetLevelUnlock(std::int32_t value) {
  levelUnlock_ = value;
  Save();
}

void Preferences::SetScore(std::int32_t value) {
  score_ = value;
  Save();
}

void Preferences::SetRateUs(std::int32_t value) {
  rateUs_ = value;
  Save();
}

void Preferences::SetSwordSelected(std::int32_t value) {
  swordSelected_ = value;
  Save();
}

void Preferences::SetSword1Unlock(std::int32_t value) {
  sword1Unlock_ = value;
  Save();
}

void Preferences::SetSword2Unlock(std::int32_t value) {
  sword2Unlock_ = value;
  Save();
}

void Preferences::SetControl(std::int32_t value) {
  control_ = value;
  Save();
}

}  // namespace game
