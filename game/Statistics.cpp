/*
 * Feeds numbers to text displays in two ways. The coin balance is read from the store again on
 * every update, so a payment made elsewhere shows without a call to this class. The total of
 * animals is pushed in by a caller and stays on display until the next call. Awake publishes the
 * instance as the shared way to reach it.
 */
#include "game/Statistics.h"

#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"

namespace game {

namespace {

// Skips a display that is not set, so a scene may fill fewer than three.
void Show(const engine::Ref<engine::Text>& display, const std::string& text) {
  if (display) {
    display->text = text;
  }
}

}  // namespace

void Statistics::Describe(engine::TypeBuilder<Statistics>& type) {
  type.Name("Statistics")
      .Field("myscore", &Statistics::myscore)
      .Field("scores", &Statistics::scores)
      .Field("scores1", &Statistics::scores1)
      .Field("scores2", &Statistics::scores2)
      .Field("TotalEnmiies", &Statistics::TotalEnmiies)
      .Field("TotalEnemiess", &Statistics::TotalEnemiess)
      .Field("TotalEnemiess1", &Statistics::TotalEnemiess1)
      .Field("TotalEnemiess2", &Statistics::TotalEnemiess2)
      .Operation("CoinScore", &Statistics::CoinScore)
      .Operation("TotalEnemies", &Statistics::TotalEnemies);
}

void Statistics::Awake() { instance = this; }

void Statistics::Update() { CoinScore(); }

void Statistics::CoinScore() {
  myscore = StoreOf(*this).GetInt(keys::kScore);
  const std::string text = std::to_string(myscore);
  Show(scores, text);
  Show(scores1, text);
  Show(scores2, text);
}

void Statistics::TotalEnemies(std::int32_t value) {
  const std::string text = std::to_string(value);
  Show(TotalEnemiess, text);
  Show(TotalEnemiess1, text);
  Show(TotalEnemiess2, text);
}

}  // namespace game
