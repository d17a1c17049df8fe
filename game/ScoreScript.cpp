#include "game/ScoreScript.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"
#include "game/hud/Hud.h"

namespace game {

namespace {

constexpr std::int32_t kFewestCoins = 100;
constexpr std::int32_t kMostCoins = 199;

// A balance near the top of the 32-bit range would wrap to a negative one.
std::int32_t AddSaturated(std::int32_t balance, std::int32_t coins) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + coins;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

// The shown index is a tunable of the scene, so it may lie past the list it names.
void SetActiveAt(const std::vector<engine::Ref<engine::Object>>& objects, std::int32_t index,
                 bool active) {
  if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) {
    return;
  }
  if (engine::Object* object = objects[static_cast<std::size_t>(index)].Get()) {
    object->SetActive(active);
  }
}

}  // namespace

void ScoreScript::Describe(engine::TypeBuilder<ScoreScript>& type) {
  type.Name("ScoreScript")
      .Field("scoreobjects", &ScoreScript::scoreobjects)
      .Field("curentindex", &ScoreScript::curentindex)
      .Field("score", &ScoreScript::score)
      .Field("currentscore", &ScoreScript::currentscore)
      .Field("textScore", &ScoreScript::textScore)
      .Operation("NewRandomObject", &ScoreScript::NewRandomObject)
      .Operation("Coinsadd", &ScoreScript::Coinsadd);
}

void ScoreScript::Start() {
  instance = this;
  RefreshScore();
}

void ScoreScript::Update() { RefreshScore(); }

void ScoreScript::NewRandomObject() {
  if (scoreobjects.empty()) {
    if (!warnedNoRewardObjects_) {
      warnedNoRewardObjects_ = true;
      GetEngine().GetLog().Warning("ScoreScript on " + GetObject().Path() +
                                   " has no reward objects; kills pay coins without one");
    }
  } else {
    const std::int32_t picked =
        GetEngine().GetRandom().Range(0, static_cast<std::int32_t>(scoreobjects.size()));
    SetActiveAt(scoreobjects, curentindex, false);
    curentindex = picked;
    SetActiveAt(scoreobjects, curentindex, true);
  }
  Coinsadd();
}

void ScoreScript::Coinsadd() {
  const std::int32_t coins = GetEngine().GetRandom().Range(kFewestCoins, kMostCoins + 1);
  // The kill pays onto the balance stored now: coins stored elsewhere since this frame's
  // refresh would otherwise be written over.
  score = AddSaturated(StoreOf(*this).GetInt(keys::kScore), coins);
  currentscore = coins;
  ShowScore();
  if (Hud* hud = Hud::instance.Get()) {
    hud->CoinsEarned(coins);
  }
  StoreOf(*this).SetInt(keys::kScore, score);
  currentscore = 0;
}

void ScoreScript::RefreshScore() {
  score = StoreOf(*this).GetInt(keys::kScore);
  ShowScore();
}

void ScoreScript::ShowScore() {
  if (textScore) {
    textScore->text = std::to_string(score);
  }
}

}  // namespace game
