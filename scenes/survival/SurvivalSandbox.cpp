#include "scenes/survival/SurvivalSandbox.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/survival/SandboxControls.h"
#include "scenes/survival/SandboxReadout.h"
#include "scenes/ui/Widgets.h"
#include "survival/ai/AIAnimator.h"
#include "survival/ai/AIBrain.h"
#include "survival/ai/AIGroup.h"
#include "survival/ai/AISettings.h"
#include "survival/ai/Chase.h"
#include "survival/ai/TimeOfDay.h"
#include "survival/events/AIEventHandler.h"
#include "survival/events/GUIBehaviour.h"
#include "survival/events/PlayerEventHandler.h"
#include "survival/interaction/RaycastManager.h"
#include "survival/items/CraftingQueue.h"
#include "survival/items/InventoryController.h"
#include "survival/items/StartupItems.h"
#include "survival/vitals/DamageGUI.h"
#include "survival/vitals/GenericVitals.h"
#include "survival/vitals/PlayerDeathHandler.h"

namespace scenes {
namespace {

using namespace Thornvale;

// Side of the square field in metres, shared by the navigation terrain and the ground collider so
// that both cover the same area. Keep it a whole number: 60.5 would still give 61 samples spanning
// 60 metres, while the collider grew to 60.5.
constexpr float kFieldSize = 60.0f;
constexpr float kEyeHeight = 1.7f;

engine::NavBuildInput FlatField() {
  engine::NavBuildInput input;
  // Samples sit on the cell corners, so there is one more than there are cells: 61 samples at 1
  // metre spacing run from -30 to 30.
  const int samples = static_cast<int>(kFieldSize) + 1;
  input.terrain.columns = samples;
  input.terrain.rows = samples;
  input.terrain.cellSize = 1.0f;
  input.terrain.origin = {-kFieldSize / 2.0f, 0.0f, -kFieldSize / 2.0f};
  // One height per sample, 61 x 61 = 3721, all zero. The cast comes first so that the product is
  // computed as size_t, not int.
  input.terrain.heights.assign(static_cast<std::size_t>(samples) * samples, 0.0f);
  return input;
}

void BuildField(engine::Engine& engine) {
  engine.Get<engine::NavMesh>().Load(FlatField());
  engine::Object& ground = engine.CreateObject("Ground");
  // The box is 1 metre thick, so lowering its centre by half of that puts its top at y = 0, level
  // with the navigation terrain.
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<engine::BoxCollider>().size = {kFieldSize, 1.0f, kFieldSize};
  for (glm::vec3 at : {glm::vec3(5.0f, 0.0f, 5.0f), glm::vec3(-5.0f, 0.0f, 5.0f)}) {
    engine::Object& point = engine.CreateObject("SpawnPoint");
    // The tag is PlayerDeathHandler's own constant, so the points here and the handler agree on it
    // without a repeated string.
    point.SetTag(PlayerDeathHandler::kSpawnPointTag);
    point.GetTransform().SetPosition(at);
  }
  engine.CreateObject("TimeOfDay").AddComponent<TimeOfDay>();
}

PlayerEventHandler& BuildPlayer(engine::Engine& engine) {
  engine::Object& player = engine.CreateObject("Player");
  auto& hub = player.AddComponent<PlayerEventHandler>();
  // Makes +z the starting look direction. SandboxControls::btnHurt relies on this: it places the
  // blow at (-3, 0, 3) from the player, which is ahead and to the left only while the player faces
  // +z.
  hub.LookDirection.SetAndDontUpdate({0.0f, 0.0f, 1.0f});
  player.AddComponent<GenericVitals>();
  engine::Object& camera = engine.CreateObject("Camera", &player);
  camera.GetTransform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
  // The arms are an object of their own under the camera, so the death handler can list them for
  // disabling without listing the camera too.
  engine::Object& arms = engine.CreateObject("Arms", &camera);
  auto& view = player.AddComponent<RaycastManager>();
  view.m_WorldCamera = camera;
  auto& voice = player.AddComponent<engine::AudioSource>();
  auto& death = player.AddComponent<PlayerDeathHandler>();
  death.m_Camera = camera;
  death.m_AudioSource = voice;
  death.m_DeathAudio.m_Sounds = {"PlayerDeath"};
  death.m_ObjectsToDisable = {arms};
  // The view ray is listed next to the arms, so the death handler has both the visible hands and
  // the interaction ray to switch off.
  death.m_BehavioursToDisable = {view};

  player.AddComponent<InventoryController>();
  auto& startup = player.AddComponent<Debugging::StartupItems>();
  // No "Stone Axe" is in this stock, so the axe count in the read-out does not start with one from
  // here.
  startup.m_InventoryItems = {{"Wood", 10}, {"Stone", 5}, {"Rope", 3}};
  startup.m_HotbarItems = {{"Bandage", 1}};
  return hub;
}

// Builds the agents' state machine in two layers. The base layer moves between Idle and Run on the
// "Run" flag alone; the hit layer sits apart, so a hit reaction does not disturb the state of the
// legs.
std::shared_ptr<const engine::AnimatorGraph> CannibalGraph() {
  using engine::ConditionMode;
  auto graph = std::make_shared<engine::AnimatorGraph>();
  graph->parameters = {{"Run", engine::ParameterKind::Bool},
                       {"Walk", engine::ParameterKind::Bool},
                       {"Get Hit", engine::ParameterKind::Trigger}};
  engine::AnimatorLayer base;
  base.name = "Base";
  base.entry = "Idle";
  base.states = {{"Idle", {"idle", 1.0f, true, {}}, 1.0f}, {"Run", {"run", 0.8f, true, {}}, 1.0f}};
  base.transitions = {{"Idle", "Run", {{"Run", ConditionMode::True, 0.0f}}, -1.0f},
                      {"Run", "Idle", {{"Run", ConditionMode::False, 0.0f}}, -1.0f}};
  engine::AnimatorLayer hit;
  hit.name = "Hit";
  // At weight 0 the layer adds nothing to the pose until something raises its weight, even though
  // its states already change.
  hit.weight = 0.0f;
  hit.entry = "None";
  hit.states = {{"None", {"none", 1.0f, true, {}}, 1.0f}, {"Hit", {"hit", 0.5f, false, {}}, 1.0f}};
  // A "Get Hit" trigger enters Hit from any state of this layer. The way back to None has no
  // condition, so no parameter has to be reset for the reaction to end.
  hit.transitions = {
      {std::string(engine::kAnyState), "Hit", {{"Get Hit", ConditionMode::Triggered, 0.0f}}, -1.0f},
      {"Hit", "None", {}, 1.0f}};
  graph->layers = {base, hit};
  return graph;
}

// Builds the agent as a template, not as a placed object; BuildGroup hands it to the group as the
// prefab to spawn from.
engine::Object& BuildCannibal(engine::Engine& engine) {
  engine::Object& cannibal = engine.CreateTemplate("Cannibal");
  cannibal.AddComponent<AIEventHandler>();
  cannibal.AddComponent<GenericVitals>();
  auto& legs = cannibal.AddComponent<engine::NavMeshAgent>();
  // Half of SandboxReadout::kCloseDistance (3 metres), so an agent that has caught up and stopped
  // still counts as close. Raising this to 3 or more would break that count.
  legs.stoppingDistance = 1.5f;
  cannibal.AddComponent<engine::Animator>().SetGraph(CannibalGraph());
  cannibal.AddComponent<AIAnimator>();
  cannibal.AddComponent<engine::AudioSource>();
  cannibal.AddComponent<AI::AISettings>();
  auto chase = std::make_shared<AI::Actions::Chase>();
  chase->m_InitialScreamAudio.m_Sounds = {"CannibalHowl"};
  chase->m_ScreamingAudio.m_Sounds = {"CannibalScream1", "CannibalScream2"};
  cannibal.AddComponent<AI::AIBrain>().m_Actions = {chase};
  return cannibal;
}

AI::AIGroup& BuildGroup(engine::Engine& engine) {
  engine::Object& camp = engine.CreateObject("CannibalCamp");
  // With the radius of 6 set below, the camp's circle spans z = -21 to -9, well inside the field's
  // edge at -30.
  camp.GetTransform().SetPosition({0.0f, 0.0f, -15.0f});
  auto& group = camp.AddComponent<AI::AIGroup>();
  group.m_Prefabs = {BuildCannibal(engine)};
  group.m_SpawnMode = AI::AIGroup::SpawnMode::AllDay;
  group.m_MaxCount = 2;
  group.m_GroupRadius = 6.0f;
  group.m_SpawnInterval = 20.0f;
  return group;
}

// Builds the crafting panel and wires the queue to `inventory`. The queue is given the container's
// address, so the container has to exist before this is called.
void BuildCrafting(engine::Engine& engine, engine::Object& canvas, ItemContainer& inventory) {
  engine::Object& crafting =
      ui::AddGroup(engine, "Crafting", &canvas, {{300.0f, 400.0f}, {1.0f, 0.5f}, {-160.0f, 0.0f}});
  engine::Object& rows = ui::AddGroup(engine, "Rows", &crafting, ui::kFill);
  // The row serves as the queue's element template, so it sits beside "Rows" and not inside it,
  // where the queue's own elements belong.
  engine::Object& row = ui::AddGroup(engine, "Row", &crafting, {{300.0f, 40.0f}});
  auto& element = row.AddComponent<GUISystem::QueueElement>();
  element.m_RemainedTime = ui::AddLabel(engine, "RowTime", &row, {{200.0f, 40.0f}}, "");
  // Centred on the row's y = 0 edge, so 3 of the bar's 6 pixels lie inside the row and 3 outside.
  element.m_ProgressBar = ui::AddPanel(engine, "RowProgress", &row, {{300.0f, 6.0f}, {0.5f, 0.0f}},
                                       ui::colours::kButton, 1.0f);
  auto& queue = crafting.AddComponent<GUISystem::CraftingQueue>();
  queue.m_Inventory = &inventory;
  queue.m_QueueElementTemplate = element;
  queue.m_QueueParent = rows;
}

void BuildHud(engine::Engine& engine, PlayerEventHandler& player, AI::AIGroup& group) {
  engine::Object& canvas = ui::AddGroup(engine, "Canvas", nullptr, ui::kFill);
  canvas.AddComponent<GUISystem::GUIController>();
  engine::Object& overlay = ui::AddGroup(engine, "DamageGUI", &canvas, ui::kFill);
  engine::Image& blood =
      ui::AddPanel(engine, "BloodScreen", &overlay, ui::kFill, {0.6f, 0.0f, 0.0f}, 0.0f);
  blood.raycastTarget = false;
  engine::Image& arrow =
      ui::AddPanel(engine, "HitIndicator", &overlay, {{24.0f, 48.0f}}, {0.8f, 0.1f, 0.1f}, 0.0f);
  arrow.raycastTarget = false;
  auto& damage = overlay.AddComponent<GUISystem::DamageGUI>();
  damage.m_BloodScreenFader.m_Image = blood;
  damage.m_IndicatorFader.m_Image = arrow;
  damage.m_IndicatorRT = arrow.GetComponent<engine::RectTransform>();

  auto& readout = player.GetObject().AddComponent<SandboxReadout>();
  readout.healthText = ui::AddLabel(engine, "HealthText", &canvas,
                                    {{380.0f, 40.0f}, {0.0f, 1.0f}, {210.0f, -30.0f}}, "");
  readout.deathsText = ui::AddLabel(engine, "DeathsText", &canvas,
                                    {{380.0f, 40.0f}, {0.0f, 1.0f}, {210.0f, -70.0f}}, "");
  readout.closeText = ui::AddLabel(engine, "CloseText", &canvas,
                                   {{380.0f, 40.0f}, {0.0f, 1.0f}, {210.0f, -110.0f}}, "");
  readout.axesText = ui::AddLabel(engine, "AxesText", &canvas,
                                  {{300.0f, 40.0f}, {0.0f, 1.0f}, {170.0f, -150.0f}}, "");
  readout.group = group;

  auto& controls = canvas.AddComponent<SandboxControls>();
  controls.player = player;
  ui::AddButton(engine, &canvas, {{160.0f, 60.0f}, {0.0f, 0.0f}, {100.0f, 50.0f}}, "Hurt", controls,
                &SandboxControls::btnHurt);
  ui::AddButton(engine, &canvas, {{160.0f, 60.0f}, {0.0f, 0.0f}, {280.0f, 50.0f}}, "Craft axe",
                controls, &SandboxControls::btnCraftAxe);
  BuildCrafting(
      engine, canvas,
      *player.GetComponent<InventoryController>()->FindContainer(InventoryController::kInventory));
}

// These names are the ones listed in the m_Sounds of BuildPlayer and BuildCannibal; rename a clip
// in both places.
void RegisterSounds(engine::Engine& engine) {
  auto& audio = engine.Get<engine::Audio>();
  audio.RegisterClip("PlayerDeath", 1.5);
  audio.RegisterClip("CannibalHowl", 1.2);
  audio.RegisterClip("CannibalScream1", 0.6);
  audio.RegisterClip("CannibalScream2", 0.7);
}

}  // namespace

void BuildSurvivalSandbox(engine::Engine& engine) {
  RegisterSounds(engine);
  BuildField(engine);
  PlayerEventHandler& player = BuildPlayer(engine);
  AI::AIGroup& group = BuildGroup(engine);
  BuildHud(engine, player, group);
}

}  // namespace scenes
