#include "game/EnemyLeft.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/GameManager.h"
#include "game/Statistics.h"

namespace game {

namespace {
constexpr double kCompletionDelaySeconds = 2.0;
}  // namespace

void EnemyLeft::Describe(engine::TypeBuilder<EnemyLeft>& type) {
  type.Name("EnemyLeft")
      .Field("enemiesLeft", &EnemyLeft::enemiesLeft)
      .Field("killedAllEnemies", &EnemyLeft::killedAllEnemies)
      .Field("enemies", &EnemyLeft::enemies)
      .Field("enterTotalEnimes", &EnemyLeft::enterTotalEnimes)
      .Field("finalEnemyShowText", &EnemyLeft::finalEnemyShowText)
      .Field("myenemiesleft", &EnemyLeft::myenemiesleft)
      .Field("winsLevel", &EnemyLeft::winsLevel);
}

void EnemyLeft::Awake() { instance = this; }

void EnemyLeft::Start() {
  if (Statistics::instance) {
    Statistics::instance->TotalEnemies(enterTotalEnimes);
  }
  myenemiesleft = enterTotalEnimes;
}

void EnemyLeft::Update() {
  if (myenemiesleft == 0 && winsLevel) {
    // A countdown is begun every frame the count is 0; the first to end completes the level.
    levelCom_.Begin(*this, kCompletionDelaySeconds, [this] { return LevelCom(); });
  }
  // Extra kills past the total are shown as 0 and still lead to the countdown a frame later.
  if (myenemiesleft < 0) {
    myenemiesleft = 0;
  }
  if (finalEnemyShowText) {
    finalEnemyShowText->text =
        std::to_string(myenemiesleft) + "/" + std::to_string(enterTotalEnimes);
  }
}

engine::Routine EnemyLeft::LevelCom() {
  co_await engine::Seconds(kCompletionDelaySeconds);
  if (GameManager::instance) {
    GameManager::instance->LevelComplete();
  }
}

}  // namespace game
