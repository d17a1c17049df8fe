#include "scenes/AnimalTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include "animals/AnimalController.h"
#include "animals/AnimalHealth.h"
#include "animals/AnimalVoice.h"
#include "animals/ContactDamage.h"
#include "animals/HitFlinch.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AnimatedModel.h"
#include "engine/render/ModelLibrary.h"
#include "engine/services/FieldOverrides.h"
#include "game/Layers.h"

namespace scenes {
namespace {

// What one kind and copy brings: its classes, added to an animal's object and attack point.
struct Classes {
  // Adds the class to the given object and returns it as the base component; BuildAnimal casts the
  // reference to the core class it needs.
  std::function<engine::Component&(engine::Object&)> controller;
  std::function<engine::Component&(engine::Object&)> health;
  std::function<engine::Component&(engine::Object&)> contact;
  // Makes an instance attached to no object, used to ask which fields the class declares and to
  // try values on.
  std::function<std::unique_ptr<engine::Component>()> probeController;
  std::function<std::unique_ptr<engine::Component>()> probeHealth;
  std::function<std::unique_ptr<engine::Component>()> probeContact;
  std::string tag;
  std::string model;
};

// Hides the template arguments behind plain functions, so that unlike classes fit in one table.
// The initialisers must follow the field order of Classes: the first three share a type, as do the
// three probes, so a swap would still compile.
template <class Kind, int Copy, class Contact>
Classes ClassesOf() {
  using Controller = animals::AnimalController<Kind, Copy>;
  using Health = animals::AnimalHealth<Kind, Copy>;
  return {[](engine::Object& o) -> engine::Component& { return o.AddComponent<Controller>(); },
          [](engine::Object& o) -> engine::Component& { return o.AddComponent<Health>(); },
          [](engine::Object& o) -> engine::Component& { return o.AddComponent<Contact>(); },
          [] { return std::make_unique<Controller>(); },
          [] { return std::make_unique<Health>(); },
          [] { return std::make_unique<Contact>(); },
          Health::Tag(),
          Kind::kModel};
}

template <class Kind, template <int> class Contact>
std::array<Classes, 3> CopiesOf() {
  return {ClassesOf<Kind, 1, Contact<1>>(), ClassesOf<Kind, 2, Contact<2>>(),
          ClassesOf<Kind, 3, Contact<3>>()};
}

template <class Kind>
struct ContactOf {
  template <int Copy>
  using Type =
      animals::GiveDamagPlayer<std::conditional_t<Kind::kOwnContact, Kind, animals::AnyAnimal>,
                               Copy>;
};

struct KindEntry {
  std::string name;
  std::string voice;
  std::string callWords;
  glm::vec3 body;
  bool hasSpawner;
  std::array<Classes, 3> copies;
};

template <class Kind>
KindEntry EntryOf() {
  return {Kind::kName,
          Kind::kVoice,
          Kind::kCallWords,
          Kind::kBody,
          animals::HealthTraits<Kind>::kHasSpawner,
          CopiesOf<Kind, ContactOf<Kind>::template Type>()};
}

// Every kind the levels may name; what differs between them is written in animals/Kinds.h.
const std::vector<KindEntry>& Kinds() {
  static const std::vector<KindEntry> kinds = {
      EntryOf<animals::Bear>(), EntryOf<animals::Cow>(),  EntryOf<animals::Elephant>(),
      EntryOf<animals::Boar>(), EntryOf<animals::Lion>(), EntryOf<animals::Rhino>(),
      EntryOf<animals::Stag>(), EntryOf<animals::Wolf>(),
  };
  return kinds;
}

// An exact, case-sensitive match; null when the table has no such name.
const KindEntry* FindKind(std::string_view name) {
  for (const KindEntry& kind : Kinds()) {
    if (kind.name == name) {
      return &kind;
    }
  }
  return nullptr;
}

// Needs a kind from the table and a copy from 1 to 3; copy 2 reads slot 1.
const Classes& ClassesFor(std::string_view kind, int copy) {
  return FindKind(kind)->copies[static_cast<std::size_t>(copy - 1)];
}

// Splits a flat tune object among the three classes, by which one declares each field.
std::string SplitTune(const Classes& classes, const nlohmann::json& tune,
                      std::array<nlohmann::json, 3>& parts) {
  // An empty object passes and tunes nothing; a JSON null, array or number is refused.
  if (!tune.is_object()) {
    return "must be an object of field names and values";
  }
  const std::array<std::unique_ptr<engine::Component>, 3> probes = {
      classes.probeController(), classes.probeHealth(), classes.probeContact()};
  // A fresh JSON value is null. Making each part an object first means that a class with no tuned
  // field gets an empty object to apply.
  for (auto& part : parts) {
    part = nlohmann::json::object();
  }
  for (const auto& [name, value] : tune.items()) {
    bool found = false;
    // The first match wins, in the order controller, health, contact: a name declared by two of
    // the classes tunes only the earlier one.
    for (std::size_t i = 0; i < probes.size() && !found; ++i) {
      const engine::FieldInfo* field = probes[i]->Type().FindField(name);
      // A field whose IsValue is false counts as not found, and the search moves on to the next
      // class.
      if (field && field->IsValue()) {
        parts[i][name] = value;
        found = true;
      }
    }
    if (!found) {
      return name + ": no tunable of that name; tunables: " + probes[0]->Type().FieldNames() +
             ", " + probes[1]->Type().FieldNames() + ", " + probes[2]->Type().FieldNames();
    }
  }
  // The names are settled by now, so this pass tries the values. They go on the probes, which are
  // destroyed on return, so a bad value never reaches a scene object.
  for (std::size_t i = 0; i < probes.size(); ++i) {
    if (std::string error = engine::ApplyFieldOverrides(*probes[i], parts[i]); !error.empty()) {
      return error;
    }
  }
  return {};
}

// A mask has one bit for each layer, so a layer numbered 3 would give the mask 8.
constexpr std::int32_t kPlayerLayerMask = 1 << game::kPlayerLayer;

// A capsule between two points of the animal's space, metres.
struct Segment {
  glm::vec3 from;
  glm::vec3 to;
  float radius;
};

// An animal's shape in its own space (+Z ahead, origin on the ground): the box round it all,
// and what a shot hits: the body along the animal's length and the head and neck.
struct BodyShape {
  glm::vec3 boxCentre;
  glm::vec3 boxSize;
  Segment body;
  Segment head;
};

// From the width, height and length alone: the body high in the box, the head at its front top.
BodyShape ShapeOfSize(glm::vec3 size) {
  const float radius = 0.5f * std::min(size.x, 0.5f * size.y);
  const float back = radius - 0.5f * size.z;
  const float shoulder = 0.25f * size.z;
  const float headRadius = 0.6f * radius;
  const glm::vec3 withers{0.0f, size.y - radius, shoulder};
  return {{0.0f, 0.5f * size.y, 0.0f},
          size,
          {{0.0f, size.y - radius, back}, withers, radius},
          {withers, {0.0f, size.y - headRadius, 0.5f * size.z - headRadius}, headRadius}};
}

// From the model file: its bounds and its "Body", "Neck" and "Head" nodes at rest; the size
// alone when it has no such nodes.
BodyShape ShapeOfModel(const engine::Model& model) {
  const engine::MeshData& mesh = *model.RestMesh();
  const glm::vec3 low = mesh.boundsMin;
  const glm::vec3 high = mesh.boundsMax;
  const std::optional<int> body = model.FindNode("Body");
  const std::optional<int> neck = model.FindNode("Neck");
  const std::optional<int> head = model.FindNode("Head");
  if (!body || !neck || !head) {
    BodyShape shape = ShapeOfSize(high - low);
    shape.boxCentre = 0.5f * (low + high);
    return shape;
  }
  const std::vector<glm::mat4> pose = model.Pose(std::nullopt, 0.0f);
  const auto at = [&pose](int node) { return glm::vec3(pose[static_cast<std::size_t>(node)][3]); };
  const glm::vec3 torso = at(*body);
  const glm::vec3 neckBase = at(*neck);
  const float radius = 0.45f * std::min(high.x - low.x, torso.y);
  const float headRadius = 0.55f * radius;
  return {0.5f * (low + high),
          high - low,
          {{0.0f, torso.y, low.z + radius}, {0.0f, torso.y, neckBase.z}, radius},
          {neckBase, {0.0f, at(*head).y, high.z - headRadius}, headRadius}};
}

// Turns local +Y onto `direction` (a unit vector).
glm::quat UpTo(glm::vec3 direction) {
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  const glm::vec3 axis = glm::cross(up, direction);
  const float turn = std::acos(std::clamp(glm::dot(up, direction), -1.0f, 1.0f));
  if (glm::length(axis) < 1e-6f) {
    return turn > 1.0f ? glm::angleAxis(turn, glm::vec3(1.0f, 0.0f, 0.0f)) : glm::quat(1, 0, 0, 0);
  }
  return glm::angleAxis(turn, glm::normalize(axis));
}

// A hit capsule on a child of the animal, riding its body, tagged for its health class.
void AddHitShape(engine::Engine& engine, engine::Object& animal, const std::string& name,
                 const Segment& segment) {
  engine::Object& part = engine.CreateObject(name, &animal);
  part.SetTag(animal.Tag());
  part.SetLayer(game::kAnimalLayer);
  const glm::vec3 along = segment.to - segment.from;
  const float length = glm::length(along);
  part.GetTransform().SetLocalPosition(0.5f * (segment.from + segment.to));
  if (length > 0.0f) {
    part.GetTransform().SetLocalRotation(UpTo(along / length));
  }
  auto& capsule = part.AddComponent<engine::CapsuleCollider>();
  capsule.radius = segment.radius;
  capsule.height = length + 2.0f * segment.radius;
}

}  // namespace

// Filled once, in table order, so the names cannot drift from the kinds that can be built.
const std::vector<std::string>& AnimalKindNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const KindEntry& kind : Kinds()) {
      list.push_back(kind.name);
    }
    return list;
  }();
  return names;
}

bool HasWaveSpawner(std::string_view kind) {
  const KindEntry* entry = FindKind(kind);
  return entry && entry->hasSpawner;
}

std::string AnimalTag(std::string_view kind, int copy) { return ClassesFor(kind, copy).tag; }

// Only the error text is wanted here; the split parts are dropped, and BuildAnimal makes its own.
std::string CheckAnimalTunables(std::string_view kind, int copy, const nlohmann::json& tune) {
  std::array<nlohmann::json, 3> parts;
  return SplitTune(ClassesFor(kind, copy), tune, parts);
}

engine::Object& BuildAnimal(engine::Engine& engine, const AnimatorGraphs& graphs,
                            std::string_view kind, int copy, engine::Object* parent,
                            glm::vec3 position, const nlohmann::json& tune) {
  const KindEntry& entry = *FindKind(kind);
  const Classes& classes = entry.copies[static_cast<std::size_t>(copy - 1)];
  std::shared_ptr<const engine::Model> model;
  if (auto* library = engine.Find<engine::ModelLibrary>()) {
    model = library->Get(classes.model);
  }
  const BodyShape shape = model ? ShapeOfModel(*model) : ShapeOfSize(entry.body);

  engine::Object& animal = engine.CreateObject(classes.tag, parent);
  animal.SetTag(classes.tag);
  animal.SetLayer(game::kAnimalLayer);
  animal.GetTransform().SetPosition(position);
  auto& agent = animal.AddComponent<engine::NavMeshAgent>();
  agent.acceleration = 8.0f;
  agent.angularSpeed = 240.0f;
  auto& animator = animal.AddComponent<engine::Animator>();
  if (auto graph = graphs.find(classes.model); graph != graphs.end()) {
    animator.SetGraph(graph->second);
  }
  // Alive, the body follows the agent and only its hit shapes block; the box is switched off
  // (nothing meets it, and a herd's boxes would cost every physics step) until at death it
  // turns solid where the body lies.
  animal.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& box = animal.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = shape.boxSize;
  box.center = shape.boxCentre;
  box.SetEnabled(false);
  AddHitShape(engine, animal, "HitBody", shape.body);
  AddHitShape(engine, animal, "HitHead", shape.head);
  // The kind's model at its own size, facing +Z like the body; posed after the animator, and
  // carried wherever the body goes, dead bodies included.
  if (model) {
    engine::ShowModel(animal, std::move(model));
  }
  auto& controller = static_cast<animals::ControllerCore&>(classes.controller(animal));
  classes.health(animal);
  animal.AddComponent<engine::MinimapMarker>();
  animal.AddComponent<animals::HitFlinch>();
  auto& voice = animal.AddComponent<animals::AnimalVoice>();
  voice.clip = entry.voice;
  voice.kindName = entry.name;
  voice.words = entry.callWords;
  voice.source = animal.AddComponent<engine::AudioSource>();
  voice.source->spatial = true;
  voice.source->minDistance = 3.0f;
  voice.source->maxDistance = 120.0f;

  engine::Object& point = engine.CreateObject("AttackPoint", &animal);
  point.GetTransform().SetLocalPosition(
      {0.0f, shape.boxCentre.y, shape.boxCentre.z + 0.5f * shape.boxSize.z + 0.3f});
  auto& contact = static_cast<animals::ContactDamageCore&>(classes.contact(point));
  contact.layermask = kPlayerLayerMask;
  point.SetActive(false);
  controller.AttackPoint = point;

  std::array<nlohmann::json, 3> parts;
  SplitTune(classes, tune, parts);
  engine::ApplyFieldOverrides(controller, parts[0]);
  engine::ApplyFieldOverrides(*animal.GetComponent<animals::HealthCore>(), parts[1]);
  engine::ApplyFieldOverrides(contact, parts[2]);
  return animal;
}

}  // namespace scenes
