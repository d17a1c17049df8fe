#pragma once
/// The in-game read-outs: the coin balance and the level's total of animals, each on three
/// displays.

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class Statistics : public engine::Behaviour<Statistics> {
 public:
  /// The live read-outs.
  static inline engine::Ref<Statistics> instance;

  /// Copy of the stored coin balance.
  std::int32_t myscore = 0;
  // The three coin displays.
  engine::Ref<engine::Text> scores;
  engine::Ref<engine::Text> scores1;
  engine::Ref<engine::Text> scores2;
  /// Not used.
  std::int32_t TotalEnmiies = 0;
  // The three displays of the level's total of animals.
  engine::Ref<engine::Text> TotalEnemiess;
  engine::Ref<engine::Text> TotalEnemiess1;
  engine::Ref<engine::Text> TotalEnemiess2;

  static void Describe(engine::TypeBuilder<Statistics>& type);

  void Awake() override;
  void Update() override;

  /// Shows the stored coin balance on the three coin displays.
  void CoinScore();
  /// Shows `value`, the level's total of animals, on the three total displays.
  void TotalEnemies(std::int32_t value);

  /// The second coin display, offered for reading and replacing.
  engine::Ref<engine::Text> Scores1() const { return scores1; }
  void SetScores1(engine::Ref<engine::Text> display) { scores1 = std::move(display); }
};

}  // namespace game
