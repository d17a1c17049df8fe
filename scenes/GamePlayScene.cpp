#include "scenes/GamePlayScene.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorGraphJson.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/Assets.h"
#include "game/DesktopPlay.h"
#include "game/EnemyLeft.h"
#include "game/GameManager.h"
#include "game/Layers.h"
#include "game/LevelManager.h"
#include "game/MissionUI.h"
#include "game/ScoreScript.h"
#include "game/Statistics.h"
#include "game/TimedLevel.h"
#include "game/hud/MinimapView.h"
#include "kit/FPSPlayer.h"
#include "kit/GrenadeThrower.h"
#include "kit/KeyboardMouseInput.h"
#include "kit/PadInput.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerMotor.h"
#include "kit/PlayerWeapons.h"
#include "kit/TouchInput.h"
#include "kit/WeaponBehavior.h"
#include "scenes/GameAudio.h"
#include "scenes/GamePlayScreen.h"
#include "scenes/HandVisuals.h"
#include "scenes/HuntSounds.h"
#include "scenes/LevelContent.h"
#include "scenes/WorldMinimap.h"
#include "scenes/world/WorldBuilder.h"
#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"
#include "scenes/world/WorldVisuals.h"

namespace scenes {
namespace {

// The level whose clearing has the ranger's camp.
constexpr std::size_t kPropsLevel = 2;

// Measured from the player's feet, which puts the eyes 0.1 below the top of the 1.8 high capsule.
constexpr float kEyeHeight = 1.7f;
constexpr float kPlayerRadius = 0.4f;
constexpr float kPlayerHeight = 1.8f;

// A gun's handling: magazine, seconds between shots, reload seconds, range in metres, and the
// shot it sounds. The AK-47 is the kit's own rifle, owned from the first hunt;
// the others come from the shop.
struct GunStats {
  const char* name;
  const char* model;
  std::int32_t ammo;
  std::int32_t clip;
  float fireRate;
  float reloadTime;
  float range;
  bool automatic;
  bool scope;
  bool owned;
  const char* shot;
};
constexpr GunStats kGuns[] = {
    {"Ak47Gun", "Ak47", 150, 30, 0.1f, 2.2f, 150.0f, true, false, true, "ShotAk47"},
    {"PistolGun", "Pistol", 60, 12, 0.25f, 1.2f, 100.0f, false, false, false, "ShotPistol"},
    {"M416Gun", "M416", 180, 30, 0.1f, 2.0f, 150.0f, true, false, false, "ShotM416"},
    {"Mp5Gun", "Mp5", 150, 30, 0.08f, 1.8f, 100.0f, true, false, false, "ShotMp5"},
    {"SniperGun", "Sniper", 20, 5, 1.2f, 2.5f, 400.0f, false, true, false, "ShotSniper"},
};

// The player stands at the world's centre until the level set-up moves it to its spawn point.
kit::FPSPlayer& BuildPlayer(engine::Engine& engine, game::GameManager& manager,
                            const world::World& world) {
  engine::Object& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.SetLayer(game::kPlayerLayer);
  auto& fps = player.AddComponent<kit::FPSPlayer>();
  fps.PainSound = player.AddComponent<engine::AudioSource>();
  auto& capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule.radius = kPlayerRadius;
  capsule.height = kPlayerHeight;
  capsule.center = {0.0f, kPlayerHeight * 0.5f, 0.0f};
  player.AddComponent<engine::Rigidbody>().isKinematic = true;
  player.AddComponent<engine::MinimapMarker>().icon = "Player";
  player.AddComponent<kit::PlayerInput>();
  player.AddComponent<kit::KeyboardMouseInput>();
  player.AddComponent<kit::TouchInput>();
  player.AddComponent<kit::PadInput>();
  auto& motor = player.AddComponent<kit::PlayerMotor>();
  motor.radius = kPlayerRadius;
  motor.height = kPlayerHeight;
  motor.eyeHeight = kEyeHeight;
  motor.areaHalfSize = world.playableHalfSize;
  auto& hands = player.AddComponent<kit::PlayerWeapons>();

  engine::Object& camera = engine.CreateObject("mainCamTransform", &player);
  camera.GetTransform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
  camera.AddComponent<engine::AudioListener>();
  camera.AddComponent<engine::Camera>();
  motor.mainCamTransform = camera;
  std::vector<HeldGun> held;
  // The manager hands over the guns bought in the shop; the AK-47 needs no slot there.
  const std::vector<engine::Ref<engine::Object>*> slots = {
      nullptr, &manager.PistolGun, &manager.M416Gun, &manager.Mp5Gun, &manager.SniperGun};
  static_assert(std::size(kGuns) == 5);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const GunStats& stats = kGuns[i];
    engine::Object& gun = engine.CreateObject(stats.name, &camera);
    auto& weapon = gun.AddComponent<kit::WeaponBehavior>();
    weapon.mainCamTransform = camera;
    weapon.ammo = stats.ammo;
    weapon.bulletsPerClip = stats.clip;
    weapon.bulletsLeft = stats.clip;
    weapon.fireRate = stats.fireRate;
    weapon.reloadTime = stats.reloadTime;
    weapon.range = stats.range;
    weapon.automatic = stats.automatic;
    weapon.canZoom = stats.scope;
    weapon.haveWeapon = stats.owned;
    if (slots[i]) {
      *slots[i] = gun;
    }
    held.push_back({&gun, stats.model, stats.shot});
    hands.weapons.emplace_back(gun);
  }
  // The AK-47 is in hand when the hunt begins.
  hands.current = 0;
  engine::Object& grenade = engine.CreateObject("Grenade", &camera);
  grenade.AddComponent<kit::WeaponBehavior>().mainCamTransform = camera;
  auto& thrower = grenade.AddComponent<kit::GrenadeThrower>();
  thrower.mainCamTransform = camera;
  manager.Grenade = grenade;
  hands.weapons.emplace_back(grenade);
  DressPlayerView(engine, camera, held, grenade, thrower, hands);
  AddHuntSounds(engine, fps, thrower);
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
    // Clearings are counted from 1 in the data, so a spawnClearing of 3 reads entry 2. The number
    // must lie between 1 and the number of clearings.
    spawn.GetTransform().SetPosition(content.world.clearings[level.spawnClearing - 1].centre);
    // The heading turns the spawn point about the vertical axis only.
    spawn.GetTransform().SetEulerAngles({0.0f, level.spawnHeading, 0.0f});
    // Appended in level order, as the level groups are, so an index means the same level in both
    // lists.
    spawns.emplace_back(spawn);
  }
  return spawns;
}

// One switched-off group per level, holding the level's kill tally and animals. Only the group
// the level set-up switches on wakes, so only the played level's tally and animals register.
std::vector<engine::Ref<engine::Object>> BuildLevelGroups(engine::Engine& engine,
                                                          const GamePlayContent& content,
                                                          engine::Text& tallyDisplay,
                                                          engine::Object& player) {
  std::vector<engine::Ref<engine::Object>> groups;
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    engine::Object& group = engine.CreateObject("Level" + std::to_string(i + 1));
    engine::Object& tallyObject = engine.CreateObject("EnemyLeft", &group);
    auto& tally = tallyObject.AddComponent<game::EnemyLeft>();
    tally.enterTotalEnimes = content.levels[i].enterTotalEnimes;
    // The timed level is won by outlasting its clock, whatever falls meanwhile.
    tally.winsLevel = static_cast<std::int32_t>(i + 1) != game::kTimedLevel;
    tally.finalEnemyShowText = tallyDisplay;
    BuildLevelAnimals(engine, content.world, content.animators, content.levels[i], group);
    if (i == kPropsLevel - 1) {
      BuildProps(engine, content.world, content.levels[i], group, player);
    }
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
  content->minimapGround = std::make_shared<game::MinimapGround>(MinimapGroundOf(content->world));
  engine::Result<std::vector<LevelData>> levels =
      ParseLevels(*text, kLevelsFile, content->world.clearings.size());
  if (!levels) {
    return std::move(levels).TakeFailure();
  }
  // Whatever the settings allow must also be a world the navigation mesh can be built for.
  const engine::NavBuildInput navigationInput = world::NavInputFor(content->world);
  if (std::string problem = engine::CheckNavBuildInput(navigationInput); !problem.empty()) {
    return engine::Failure{std::string(kLevelsFile) + ": world: " + problem};
  }
  // The world's mesh, loaded once here (from the shipped or the saved cache when it is there),
  // shows whether every animal stands where it can walk; each hunt loads it again.
  engine::NavMesh* navigation = engine.Find<engine::NavMesh>();
  if (navigation) {
    navigation->Load(navigationInput);
  }
  engine::Result<void> placed =
      CheckLevelsOnGround(*levels, content->world, navigation, kLevelsFile);
  if (navigation) {
    navigation->Clear();
  }
  if (!placed) {
    return std::move(placed).TakeFailure();
  }
  content->levels = std::move(*levels);
  const engine::Result<std::string> animators =
      engine.Get<engine::Assets>().LoadText(kAnimatorsFile);
  if (!animators) {
    return engine::Failure{animators.Error()};
  }
  engine::Result<nlohmann::json> animatorData = engine::ParseDataFile(*animators, kAnimatorsFile);
  if (!animatorData) {
    return std::move(animatorData).TakeFailure();
  }
  engine::Result<engine::AnimatorLibrary> library =
      engine::ReadAnimatorLibrary(*animatorData, kAnimatorsFile);
  if (!library) {
    return std::move(library).TakeFailure();
  }
  content->animators = std::move(*library);
  return std::shared_ptr<const GamePlayContent>(std::move(content));
}

void BuildGamePlay(engine::Engine& engine, const GamePlayContent& content) {
  world::AddWorldVisuals(engine, world::BuildWorld(engine, content.world), content.world);
  if (auto* navigation = engine.Find<engine::NavMesh>()) {
    navigation->Load(world::NavInputFor(content.world));
  }

  engine::Object& managerObject = engine.CreateObject("GameManager");
  auto& manager = managerObject.AddComponent<game::GameManager>();
  managerObject.AddComponent<game::DesktopPlay>().manager = manager;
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

  kit::FPSPlayer& player = BuildPlayer(engine, manager, content.world);
  setUp.Player = player.GetObject();
  setUp.playerSpawns = BuildSpawnPoints(engine, content);

  const GamePlayScreen screen =
      BuildGamePlayScreen(engine, manager, briefing, rewards, readouts, player);
  setUp.Level9Timer = screen.level9Timer;
  for (game::MinimapView* map : manager.pnGamePlay->GetComponentsInChildren<game::MinimapView>()) {
    map->ground = content.minimapGround;
  }
  setUp.Levels = BuildLevelGroups(engine, content, screen.finalEnemyShowText, player.GetObject());
}

}  // namespace scenes
