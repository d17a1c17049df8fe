#pragma once
/// The hunt's record: how long it took, shots fired and hits, the longest hit in metres, the
/// animals taken by kind and the coins earned. It is written on the end panels when the hunt
/// ends; a won level keeps its bests (fastest time, best accuracy, longest shot) under keys of
/// their own, and every kill keeps the kind's trophy (first kill's date, longest kill).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kit/PlayerWeapons.h"

namespace engine {
class KeyValueStore;
}

namespace game {

/// Stored keys of the bests of level N (N from 1) and of a kind's trophy.
namespace keys {
std::string BestTime(std::int32_t level);              // int, whole seconds
std::string BestAccuracy(std::int32_t level);          // int, percent
std::string LongestShot(std::int32_t level);           // float, metres
std::string TrophyFirstKill(const std::string& kind);  // text, year-month-day
std::string TrophyDistance(const std::string& kind);   // float, metres
}  // namespace keys

class HuntRecord : public engine::Behaviour<HuntRecord> {
 public:
  engine::Ref<kit::PlayerWeapons> hands;
  /// The record's text on the won and the lost level's panels, and the won level's bests.
  engine::Ref<engine::Text> wonText;
  engine::Ref<engine::Text> bestsText;
  engine::Ref<engine::Text> lostText;
  engine::Ref<engine::Object> wonPanel;
  engine::Ref<engine::Object> lostPanel;

  /// Seconds of game time the hunt was live.
  float seconds = 0.0f;
  std::int32_t hits = 0;
  float longestShot = 0.0f;
  std::int32_t coins = 0;
  /// Set once the record was written at the hunt's end.
  bool written = false;

  static void Describe(engine::TypeBuilder<HuntRecord>& type);

  /// Every gun's shots since the hunt began.
  std::int32_t ShotsFired() const;
  /// Hits per shot fired, in percent (0 with no shot).
  std::int32_t Accuracy() const;
  /// The record as the end panels show it.
  std::string Text() const;

  void Update() override;

  /// A shot or a blast hurt an animal of `kind` at `metres` from the hunter; `killed` when it
  /// died of it.
  void AnimalHit(const std::string& kind, float metres, bool killed);
  void CoinsEarned(std::int32_t coins);

 private:
  void Write(bool won);
  void KeepBests(engine::KeyValueStore& store, std::int32_t level);

  // By kind, in the order first taken.
  std::vector<std::pair<std::string, std::int32_t>> kills_;
};

}  // namespace game
