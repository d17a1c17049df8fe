#include "kit/Explosive.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AnimalTarget.h"
#include "kit/FPSPlayer.h"

namespace kit {
namespace {

// A collider riding a body counts as the body's object (an animal's hit shapes are its own).
engine::Object& OwnerOf(const engine::Collider& collider) {
  engine::Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->GetObject() : collider.GetObject();
}

void HurtAnimals(engine::Object& object, float damage) {
  std::vector<AnimalTarget*> animals;
  for (const auto& component : object.Components()) {
    if (auto* animal = dynamic_cast<AnimalTarget*>(component.get())) {
      animals.push_back(animal);
    }
  }
  // Lower BlastOrder values are hurt first; the stable sort keeps components with equal values in
  // the order the object lists them.
  std::stable_sort(animals.begin(), animals.end(),
                   [](const AnimalTarget* a, const AnimalTarget* b) {
                     return a->BlastOrder() < b->BlastOrder();
                   });
  for (AnimalTarget* animal : animals) {
    animal->ApplyDamage(damage);
  }
}

}  // namespace

void Explosive::Describe(engine::TypeBuilder<Explosive>& type) {
  type.Name("Explosive")
      .Field("detonationDelay", &Explosive::detonationDelay)
      .Field("blastRadius", &Explosive::blastRadius)
      .Field("blastDamage", &Explosive::blastDamage)
      .Field("blastLayers", &Explosive::blastLayers)
      .Field("animalLayer", &Explosive::animalLayer)
      .Field("blastLook", &Explosive::blastLook)
      .Operation("Explode", &Explosive::Explode);
}

void Explosive::Start() { StartRoutine(Detonate()); }

engine::Routine Explosive::Detonate() {
  co_await engine::Seconds(detonationDelay);
  Explode();
  // Comes after Explode, which still reads this object's transform for the centre of the blast.
  GetEngine().Destroy(GetObject());
}

void Explosive::Explode() {
  engine::Engine& engine = GetEngine();
  auto& physics = engine.Get<engine::Physics>();
  engine::Log& log = engine.GetLog();
  const glm::vec3 centre = GetTransform().Position();
  if (blastLook) {
    engine.Instantiate(*blastLook, centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  const std::vector<engine::Collider*> inBlast =
      physics.OverlapSphere(centre, blastRadius, static_cast<engine::LayerMask>(blastLayers),
                            engine::TriggerQuery::Ignore);
  // The query's list lives until the end of the frame; damage may switch colliders off.
  std::vector<engine::Ref<engine::Collider>> colliders(inBlast.begin(), inBlast.end());
  // An animal or the player may reach into the blast with several colliders: hurt once.
  std::set<const engine::Object*> hurt;
  for (const engine::Ref<engine::Collider>& reached : colliders) {
    if (!reached || &reached->GetObject() == &GetObject()) {
      continue;
    }
    engine::Object& object = OwnerOf(*reached);
    if (hurt.contains(&object)) {
      continue;
    }
    // Looked at where the collider is, not at the owner's feet, which the ground may hide.
    const glm::vec3 at = reached->GetObject().GetTransform().TransformPoint(reached->center);
    const glm::vec3 towards = at - centre;
    const auto sight = physics.Raycast(centre, towards, blastRadius * 2.0f,
                                       engine::kDefaultRaycastLayers, engine::TriggerQuery::Ignore);
    if (!sight) {
      continue;
    }
    log.Info(object.Name());
    const float distance = glm::distance(object.GetTransform().Position(), centre);
    const float damage = blastDamage * std::clamp(1.0f - distance / blastRadius, 0.0f, 1.0f);
    if (damage < 1.0f || &OwnerOf(*sight->collider) != &object) {
      continue;
    }
    hurt.insert(&object);
    log.Info(std::to_string(object.Layer()));
    if (object.Layer() == animalLayer) {
      HurtAnimals(object, damage);
    } else if (auto* player = object.GetComponent<FPSPlayer>()) {
      // The thrower is not spared: a grenade at one's own feet hurts.
      player->ApplyDamage(damage);
    }
  }
}

}  // namespace kit
