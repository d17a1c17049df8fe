#include "Level1Bench.h"

#include "app/Product.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/ObjectFinder.h"
#include "scenes/Scenes.h"

namespace bench {

engine::Result<std::unique_ptr<Level1>> StartLevel1() {
  auto started = std::make_unique<Level1>();
  engine::Result<std::unique_ptr<engine::Engine>> made = engine::CreateHeadlessEngine(
      1, {started->save.Path(), TALLGRASS_DATA_DIR}, app::StoreOptions());
  if (!made) {
    return engine::Failure{made.Error()};
  }
  started->engine = std::move(*made);
  engine::Engine& engine = *started->engine;
  engine::Result<std::shared_ptr<const scenes::GamePlayContent>> content =
      scenes::LoadGamePlayContent(engine);
  if (!content) {
    return engine::Failure{content.Error()};
  }
  started->content = *content;
  if (const engine::Result<void> registered = scenes::RegisterAll(engine); !registered) {
    return engine::Failure{registered.Error()};
  }
  engine.LoadScene("GamePlay");
  engine.Step(1.0 / 60.0);
  engine::Result<engine::Object*> level =
      engine::FindObject(engine, "Level1", engine::Scope::Active);
  if (!level) {
    return engine::Failure{"no level 1 in play: " + level.Error()};
  }
  started->level = *level;
  return started;
}

}  // namespace bench
