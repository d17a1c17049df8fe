/*
 * Waits out a delay in a routine begun by Start, deals one blast and destroys its own object. The
 * blast gathers colliders around the centre, casts a ray towards them, scales the damage by
 * distance and passes it to the animal health components of objects on animalLayer. Explode can
 * also be called directly as an operation; the object then stays.
 */
#include "kit/Explosive.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/AnimalTarget.h"

namespace kit {
namespace {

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
    // glm takes w first, so this is the identity rotation: the copy ignores how the explosive is
    // turned.
    engine.Instantiate(*blastLook, centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  const std::vector<engine::Collider*> inBlast =
      physics.OverlapSphere(centre, blastRadius, static_cast<engine::LayerMask>(blastLayers),
                            engine::TriggerQuery::Ignore);
  // The query's list lives until the end of the frame; damage may switch colliders off.
  std::vector<engine::Ref<engine::Collider>> colliders(inBlast.begin(), inBlast.end());
  for (const engine::Ref<engine::Collider>& reached : colliders) {
    if (!reached || &reached->GetObject() == &GetObject()) {
      continue;
    }
    engine::Object& object = reached->GetObject();
    const glm::vec3 at = object.GetTransform().Position();
    const glm::vec3 towards = at - centre;
    const auto sight = physics.Raycast(centre, towards, blastRadius * 2.0f,
                                       engine::kDefaultRaycastLayers, engine::TriggerQuery::Ignore);
    if (!sight) {
      continue;
    }
    log.Info(object.Name());
    const float distance = glm::length(towards);
    // With blastDamage 100 and blastRadius 8, a distance of 2 gives 75 and 7.95 gives about 0.6,
    // which the next test drops as less than 1. The clamp stops a position beyond the radius from
    // giving negative damage.
    const float damage = blastDamage * std::clamp(1.0f - distance / blastRadius, 0.0f, 1.0f);
    if (damage < 1.0f || &sight->collider->GetObject() != &object) {
      continue;
    }
    log.Info(std::to_string(object.Layer()));
    if (object.Layer() == animalLayer) {
      HurtAnimals(object, damage);
    }
  }
}

}  // namespace kit
