#include "game/hud/TrophyPage.h"

#include <cmath>

#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/hud/HuntRecord.h"

namespace game {

void TrophyPage::Describe(engine::TypeBuilder<TrophyPage>& type) {
  type.Name("TrophyPage")
      .Field("panel", &TrophyPage::panel)
      .Operation("OpenTrophies", &TrophyPage::OpenTrophies)
      .Operation("CloseTrophies", &TrophyPage::CloseTrophies);
}

void TrophyPage::OpenTrophies() {
  const engine::KeyValueStore& store = StoreOf(*this);
  for (std::size_t i = 0; i < rows.size() && i < kinds.size(); ++i) {
    if (!rows[i]) {
      continue;
    }
    const std::string& kind = kinds[i];
    const std::string first = store.GetString(keys::TrophyFirstKill(kind));
    rows[i]->text =
        first.empty()
            ? kind + ": locked"
            : kind + ": first hunted " + first + ", longest kill " +
                  std::to_string(std::lround(store.GetFloat(keys::TrophyDistance(kind)))) + " m";
  }
  if (panel) {
    panel->SetActive(true);
  }
}

void TrophyPage::CloseTrophies() {
  if (panel) {
    panel->SetActive(false);
  }
}

}  // namespace game
