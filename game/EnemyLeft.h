#pragma once
/// The kill tally of a level: counts the animals still to kill, shows "left/total" and, once
/// none is left, completes the level through the gameplay manager.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/EveryFrameCountdown.h"

namespace game {

class EnemyLeft : public engine::Behaviour<EnemyLeft> {
 public:
  /// The live tally. Every level of "GamePlay" has its own under its group; only the group of
  /// the level played is switched on, and a tally wakes (and registers) only once active.
  static inline engine::Ref<EnemyLeft> instance;

  // Kept for the scenes that set them; the tally reads none of the three.
  std::int32_t enemiesLeft = 0;
  bool killedAllEnemies = false;
  std::vector<engine::Ref<engine::Object>> enemies;
  /// Animals to kill in this level.
  std::int32_t enterTotalEnimes = 0;
  /// Shows the animals left, a slash and the total ("3/10").
  engine::Ref<engine::Text> finalEnemyShowText;
  /// Animals still to kill; each counted animal lowers it by one as it dies.
  std::int32_t myenemiesleft = 0;
  /// Killing every counted animal wins the level; off for a level won by surviving its clock.
  bool winsLevel = true;

  static void Describe(engine::TypeBuilder<EnemyLeft>& type);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine LevelCom();

  EveryFrameCountdown levelCom_;
};

}  // namespace game
