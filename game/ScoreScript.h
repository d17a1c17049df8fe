#pragma once
/// The kill reward: on every kill shows one of its reward objects at random and adds 100 to 199
/// coins to the stored coin balance, which it also shows.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ScoreScript : public engine::Behaviour<ScoreScript> {
 public:
  /// The live reward keeper, published before its first frame.
  static inline engine::Ref<ScoreScript> instance;

  /// Reward objects; exactly one is shown after a kill.
  std::vector<engine::Ref<engine::Object>> scoreobjects;
  /// Index of the reward object shown last.
  std::int32_t curentindex = 0;
  /// Copy of the stored coin balance.
  std::int32_t score = 0;
  /// Coins of the kill being paid; back to 0 once they are stored.
  std::int32_t currentscore = 0;
  /// Shows the coin balance.
  engine::Ref<engine::Text> textScore;

  static void Describe(engine::TypeBuilder<ScoreScript>& type);

  void Start() override;
  void Update() override;

  /// An animal died: shows a random reward object and pays the kill's coins.
  void NewRandomObject();
  /// Adds 100 to 199 coins to the stored balance, which never goes past the largest 32-bit
  /// balance.
  void Coinsadd();

 private:
  void RefreshScore();
  void ShowScore();

  bool warnedNoRewardObjects_ = false;
};

}  // namespace game
