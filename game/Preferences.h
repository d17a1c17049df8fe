#pragma once
/// The saved progress: level to play, highest unlocked level, coins, main-menu visits and a few
/// kept counters, as a typed front over the key-value store.

#include <cstdint>

namespace engine {
class KeyValueStore;
}

namespace game {

/// A snapshot of the eight progress keys, loaded from the store when it is made. Nothing is
/// cached between uses: take a fresh one through Instance for every access, so a setter writes
/// back the coin balance the store holds now and never an older copy. Every setter writes all
/// eight keys and commits at once.
class Preferences {
 public:
  /// A store object freshly loaded from `store` (which must outlive it).
  static Preferences Instance(engine::KeyValueStore& store);

  /// Reads the eight keys, each with its default when absent; a highest unlocked level below 1
  /// reads as 1.
  void Load();
  /// Writes the eight keys and commits the store to disk at once.
  void Save();
  /// Deletes every entry of the store (not only these eight), commits, then loads the defaults.
  void Reset();

  std::int32_t Level() const { return level_; }
  std::int32_t LevelUnlock() const { return levelUnlock_; }
  std::int32_t Score() const { return score_; }
  std::int32_t RateUs() const { return rateUs_; }
  std::int32_t SwordSelected() const { return swordSelected_; }
  std::int32_t Sword1Unlock() const { return sword1Unlock_; }
  std::int32_t Sword2Unlock() const { return sword2Unlock_; }
  std::int32_t Control() const { return control_; }

  void SetLevel(std::int32_t value);
  void SetLevelUnlock(std::int32_t value);
  void SetScore(std::int32_t value);
  void SetRateUs(std::int32_t value);
  void SetSwordSelected(std::int32_t value);
  void SetSword1Unlock(std::int32_t value);
  void SetSword2Unlock(std::int32_t value);
  void SetControl(std::int32_t value);

 private:
  explicit Preferences(engine::KeyValueStore& store) : store_(&store) {}

  engine::KeyValueStore* store_;
  std::int32_t level_ = 1;
  std::int32_t levelUnlock_ = 1;
  std::int32_t score_ = 0;
  std::int32_t rateUs_ = 1;
  std::int32_t swordSelected_ = 1;
  std::int32_t sword1Unlock_ = 0;
  std::int32_t sword2Unlock_ = 0;
  std::int32_t control_ = 1;
};

}  // namespace game
