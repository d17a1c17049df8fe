#include "game/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/services/BusyIndicator.h"
#include "game/SceneNames.h"

namespace game {

void LoadingScene::Start() {
  // A replay arrives here from a frozen end panel.
  GetEngine().Time().SetTimeScale(1.0f);
  GetEngine().Get<engine::BusyIndicator>().Show(engine::BusyStyle::Large);
  GetEngine().LoadScene(scene::kGamePlay);
}

}  // namespace game
