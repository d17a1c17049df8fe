/*
 * Turns a kind's name and a copy number into a set of component classes, through a table built
 * once on first use. Each table entry holds factories that add its classes to an object and
 * factories that make loose probes of them. The probes let a tune be checked against the declared
 * fields with no scene object built. Building an animal splits the same tune again and applies the
 * parts to the real components. Names, copy numbers and tunes must be checked before an animal is
 * built.
 */
#include "scenes/AnimalTemplates.h"

#include <array>
#include <functional>

#include <nlohmann/json.hpp>

#include "animals/AnimalController.h"
#include "animals/AnimalHealth.h"
#include "animals/ContactDamage.h"
#include "engine/anim/Animator.h"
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

// Body sizes of a kind: width, height and length of its box, metres.
struct Build {
  glm::vec3 size;
};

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

// Copy 1 lands in slot 0, which is why every lookup subtracts one from the copy number.
template <class Kind, template <int> class Contact>
std::array<Classes, 3> KindOf() {
  return {ClassesOf<Kind, 1, Contact<1>>(), ClassesOf<Kind, 2, Contact<2>>(),
          ClassesOf<Kind, 3, Contact<3>>()};
}

// Fixes the kind and leaves the copy open, giving KindOf the one-parameter template it takes.
template <class Kind>
struct ContactOf {
  template <int Copy>
  using Type = animals::GiveDamagPlayer<Kind, Copy>;
};

struct KindEntry {
  std::string name;
  glm::vec3 size;
  std::array<Classes, 3> copies;
};

// The table is built at the first call and then kept unchanged, so pointers and references into it
// stay valid.
const std::vector<KindEntry>& Kinds() {
  // The boar has no contact class of its own: its attack points carry the general one.
  static const std::vector<KindEntry> kinds = {
      {"Bear", {1.2f, 1.4f, 2.2f}, KindOf<animals::Bear, ContactOf<animals::Bear>::Type>()},
      {"Cow", {1.0f, 1.4f, 2.2f}, KindOf<animals::Cow, ContactOf<animals::Cow>::Type>()},
      {"Elephant",
       {2.2f, 3.0f, 4.0f},
       KindOf<animals::Elephant, ContactOf<animals::Elephant>::Type>()},
      {"Boar", {0.7f, 0.9f, 1.5f}, KindOf<animals::Boar, ContactOf<animals::AnyAnimal>::Type>()},
      {"Lion", {0.9f, 1.2f, 2.2f}, KindOf<animals::Lion, ContactOf<animals::Lion>::Type>()},
      {"Rhino", {1.5f, 1.8f, 3.4f}, KindOf<animals::Rhino, ContactOf<animals::Rhino>::Type>()},
      {"Stag", {0.8f, 1.6f, 1.9f}, KindOf<animals::Stag, ContactOf<animals::Stag>::Type>()},
      {"Wolf", {0.6f, 0.9f, 1.4f}, KindOf<animals::Wolf, ContactOf<animals::Wolf>::Type>()},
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
  return kind == "Elephant" || kind == "Lion" || kind == "Rhino";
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
  const glm::vec3 size = entry.size;

  engine::Object& animal = engine.CreateObject(classes.tag, parent);
  animal.SetTag(classes.tag);
  animal.SetLayer(game::kAnimalLayer);
  animal.GetTransform().SetPosition(position);
  auto& agent = animal.AddComponent<engine::NavMeshAgent>();
  agent.acceleration = 8.0f;
  agent.angularSpeed = 240.0f;
  auto& animator = animal.AddComponent<engine::Animator>();
  // A model without a graph leaves the animator without one, and the animal is still built.
  if (auto graph = graphs.find(classes.model); graph != graphs.end()) {
    animator.SetGraph(graph->second);
  }
  // Alive, the body follows the agent and only its hit collider blocks; at death the box turns
  // solid and the body falls to the ground.
  animal.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& box = animal.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  // The animal's position is on the ground, so the centre is raised by half the height: a Bear 1.4
  // high is centred at 0.7, and its box spans 0 to 1.4.
  box.center = {0.0f, size.y * 0.5f, 0.0f};
  auto& hit = animal.AddComponent<engine::CapsuleCollider>();
  // Half the width: an Elephant 2.2 wide gets a radius of 1.1, so the capsule is much shorter than
  // its 4.0 long body.
  hit.radius = size.x * 0.5f;
  hit.height = size.y;
  hit.center = {0.0f, size.y * 0.5f, 0.0f};
  // The kind's model at its own size, facing +Z like the body; posed after the animator, and
  // carried wherever the body goes, dead bodies included.
  if (auto* library = engine.Find<engine::ModelLibrary>()) {
    if (std::shared_ptr<const engine::Model> model = library->Get(classes.model)) {
      engine::ShowModel(animal, std::move(model));
    }
  }
  // The cast is not checked at run time, so each controller class in the table must derive from
  // ControllerCore. The same holds for the contact classes and ContactDamageCore below.
  auto& controller = static_cast<animals::ControllerCore&>(classes.controller(animal));
  classes.health(animal);
  animal.AddComponent<engine::MinimapMarker>();

  engine::Object& point = engine.CreateObject("AttackPoint", &animal);
  // Mid-height and 0.3 ahead of the body's front: for a Wolf 1.4 long and 0.9 high, 0.45 up and
  // 0.7 + 0.3 = 1.0 forward.
  point.GetTransform().SetLocalPosition({0.0f, size.y * 0.5f, size.z * 0.5f + 0.3f});
  auto& contact = static_cast<animals::ContactDamageCore&>(classes.contact(point));
  contact.layermask = kPlayerLayerMask;
  // The point starts inactive, and nothing here switches it on; the controller is given the
  // reference to it.
  point.SetActive(false);
  controller.AttackPoint = point;

  std::array<nlohmann::json, 3> parts;
  // Relies on the tune having passed CheckAnimalTunables, so the error texts are not read. The
  // parts are applied last, so a tuned field wins over a value set earlier in this function.
  SplitTune(classes, tune, parts);
  engine::ApplyFieldOverrides(controller, parts[0]);
  engine::ApplyFieldOverrides(*animal.GetComponent<animals::HealthCore>(), parts[1]);
  engine::ApplyFieldOverrides(contact, parts[2]);
  return animal;
}

}  // namespace scenes
