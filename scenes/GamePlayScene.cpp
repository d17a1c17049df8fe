#include "scenes/GamePlayScene.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/services/Assets.h"
#include "game/EnemyLeft.h"
#include "game/GameManager.h"
#include "game/Layers.h"
#include "game/LevelManager.h"
#include "game/MissionUI.h"
#include "game/ScoreScript.h"
#include "game/Statistics.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"
#include "scenes/GameAudio.h"
#include "scenes/GamePlayScreen.h"
#include "scenes/world/WorldBuilder.h"
#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"

namespace scenes {
namespace {

constexpr float kEyeHeight = 1.7f;

// The player stands at the world's centre until the level set-up moves it to its spawn point.
kit::FPSPlayer& BuildPlayer(engine::Engine& engine, game::GameManager& manager) {
  engine::Object& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.SetLayer(game::kPlayerLayer);
  auto& fps = player.AddComponent<kit::FPSPlayer>();
  fps.PainSound = player.AddComponent<engine::AudioSource>();

  engine::Object& camera = engine.CreateObject("mainCamTransform", &player);
  camera.GetTransform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
  camera.AddComponent<engine::AudioListener>();
  const auto weapon = [&](const char* name, std::int32_t ammo) -> engine::Object& {
    engine::Object& gun = engine.CreateObject(name, &camera);
    auto& behaviour = gun.AddComponent<kit::WeaponBehavior>();
    behaviour.mainCamTransform = camera;
    behaviour.ammo = ammo;
    return gun;
  };
  manager.PistolGun = weapon("PistolGun", 60);
  manager.M416Gun = weapon("M416Gun", 180);
  manager.Mp5Gun = weapon("Mp5Gun", 150);
  manager.SniperGun = weapon("SniperGun", 20);
  manager.Grenade = weapon("Grenade", 0);
  return fps;
}

// One spawn point per level, in the clearing its data names, facing its heading.
std::vector<engine::Ref<engine::Object>> BuildSpawnPoints(engine::Engine& engine,
                                                          const GamePlayContent& content) {
  engine::Object& group = engine.CreateObject("PlayerSpawns");
  std::vector<engine::Ref<engine::Object>> spawns;
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    const LevelData& level = content.levels[i];
    engine::Object& spawn = engine.CreateObject("SpawnPoint" + std::to_string(i + 1), &group);
    spawn.SetTag("Spawn Point");
    spawn.GetTransform().SetPosition(content.world.clearings[level.spawnClearing - 1].centre);
    spawn.GetTransform().SetEulerAngles({0.0f, level.spawnHeading, 0.0f});
    spawns.emplace_back(spawn);
  }
  return spawns;
}

// One switched-off group per level, holding the level's kill tally. Only the group the level
// set-up switches on wakes, so only the played level's tally registers.
std::vector<engine::Ref<engine::Object>> BuildLevelGroups(engine::Engine& engine,
                                                          const GamePlayContent& content,
                                                          engine::Text& tallyDisplay) {
  std::vector<engine::Ref<engine::Object>> groups;
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    engine::Object& group = engine.CreateObject("Level" + std::to_string(i + 1));
    engine::Object& tallyObject = engine.CreateObject("EnemyLeft", &group);
    auto& tally = tallyObject.AddComponent<game::EnemyLeft>();
    tally.enterTotalEnimes = content.levels[i].enterTotalEnimes;
    tally.finalEnemyShowText = tallyDisplay;
    group.SetActive(false);
    groups.emplace_back(group);
  }
  return groups;
}

}  // namespace

engine::Result<std::shared_ptr<const GamePlayContent>> LoadGamePlayContent(engine::Engine& engine) {
  const engine::Result<std::string> text =
      engine.Get<engine::Assets>().LoadText(kLevelsFile, engine::Assets::kMostDataFileBytes);
  if (!text) {
    return engine::Failure{text.Error()};
  }
  engine::Result<world::WorldSettings> settings = world::ParseWorldSettings(*text, kLevelsFile);
  if (!settings) {
    return std::move(settings).TakeFailure();
  }
  auto content = std::make_shared<GamePlayContent>();
  content->world = world::GenerateWorld(*settings);
  engine::Result<std::vector<LevelData>> levels =
      ParseLevels(*text, kLevelsFile, content->world.clearings.size());
  if (!levels) {
    return std::move(levels).TakeFailure();
  }
  content->levels = std::move(*levels);
  // Whatever the settings allow must also be a world the navigation mesh can be built for.
  if (std::string problem = engine::CheckNavBuildInput(world::NavInputFor(content->world));
      !problem.empty()) {
    return engine::Failure{std::string(kLevelsFile) + ": world: " + problem};
  }
  return std::shared_ptr<const GamePlayContent>(std::move(content));
}

void BuildGamePlay(engine::Engine& engine, const GamePlayContent& content) {
  world::BuildWorld(engine, content.world);
  if (auto* navigation = engine.Find<engine::NavMesh>()) {
    navigation->Load(world::NavInputFor(content.world));
  }

  auto& manager = engine.CreateObject("GameManager").AddComponent<game::GameManager>();
  auto& setUp = engine.CreateObject("LevelManager").AddComponent<game::LevelManager>();
  manager.levelManager = setUp;
  auto& readouts = engine.CreateObject("Statistics").AddComponent<game::Statistics>();
  auto& rewards = engine.CreateObject("ScoreScript").AddComponent<game::ScoreScript>();
  auto& briefing = engine.CreateObject("MissionUI").AddComponent<game::MissionUI>();

  engine::Object& music = engine.CreateObject("music");
  auto& track = music.AddComponent<engine::AudioSource>();
  track.clip = kAmbientLoop;
  track.loop = true;
  track.playOnAwake = true;
  manager.music = music;

  kit::FPSPlayer& player = BuildPlayer(engine, manager);
  setUp.Player = player.GetObject();
  setUp.playerSpawns = BuildSpawnPoints(engine, content);

  const GamePlayScreen screen =
      BuildGamePlayScreen(engine, manager, briefing, rewards, readouts, player);
  setUp.Level9Timer = screen.level9Timer;
  setUp.Levels = BuildLevelGroups(engine, content, screen.finalEnemyShowText);
}

}  // namespace scenes
