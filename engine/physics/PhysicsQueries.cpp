/*
 * Answers ray and sphere queries against the Bullet world. Each query checks its input, rebuilds
 * waiting colliders, then runs a Bullet test with a callback that filters candidates and gathers
 * hits. Bullet hands back collision objects, and their user pointers lead to the ColliderEntry and
 * from there to the Collider returned. Rays pass through MakeRay and MakeHit, which convert
 * between metres and Bullet's fraction of the ray.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Queries filter by the collider's live layer and trigger flag, not by broadphase groups, so a
// layer or trigger change is seen at once.
struct QueryFilter {
  LayerMask layerMask;
  TriggerQuery triggers;

  bool Accepts(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
    // Without an entry there is no collider whose layer or trigger flag could be tested.
    if (!entry) {
      return false;
    }
    if (triggers == TriggerQuery::Ignore && entry->collider->isTrigger) {
      return false;
    }
    return InMask(layerMask, entry->collider->GetObject().Layer());
  }
};

// The base class keeps the closest hit by shrinking its hit fraction as nearer ones arrive, which
// lets Bullet skip whatever lies beyond.
struct NearestHit final : btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to, QueryFilter queryFilter)
      : ClosestRayResultCallback(from, to), filter(queryFilter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

// Keeps the nearest hit of each collider: a ray across hills meets the ground more than once.
struct EveryHit final : btCollisionWorld::RayResultCallback {
  struct Found {
    const btCollisionObject* object;
    // Position along the ray: 0 at its start, 1 at its end.
    btScalar fraction;
    btVector3 normal;
  };

  explicit EveryHit(QueryFilter queryFilter) : filter(queryFilter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    // Bullet may report the normal in the object's own frame; rotating it by the object's basis
    // brings it into world space.
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    auto it = std::find_if(found.begin(), found.end(),
                           [object](const Found& f) { return f.object == object; });
    if (it == found.end()) {
      found.push_back({object, result.m_hitFraction, normal});
    } else if (result.m_hitFraction < it->fraction) {
      // Fraction and normal are replaced together so that both describe the same hit.
      it->fraction = result.m_hitFraction;
      it->normal = normal;
    }
    // The base class's hasHit() looks at this pointer.
    m_collisionObject = object;
    return m_closestHitFraction;  // keep the whole ray
  }

  QueryFilter filter;
  std::vector<Found> found;
};

struct SphereContacts final : btCollisionWorld::ContactResultCallback {
  SphereContacts(const btCollisionObject& sphere, QueryFilter queryFilter)
      : probe(&sphere), filter(queryFilter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // Some pair algorithms report points up to their contact margin apart: only touching counts.
    if (point.getDistance() > 0.0f) {
      return 0.0f;
    }
    // Bullet may pass the probe as either of the two objects, so the other one is picked by
    // comparing pointers.
    const btCollisionObject* object = first->getCollisionObject() == probe
                                          ? second->getCollisionObject()
                                          : first->getCollisionObject();
    auto* entry = static_cast<ColliderEntry*>(object->getUserPointer());
    // One collider can report several contact points but is listed once.
    if (std::find(found.begin(), found.end(), entry) == found.end()) {
      found.push_back(entry);
    }
    return 0.0f;
  }

  const btCollisionObject* probe;
  QueryFilter filter;
  std::vector<ColliderEntry*> found;
};

struct Ray {
  btVector3 from;
  btVector3 to;
  glm::vec3 origin;
  glm::vec3 direction;  // unit
  float length;
};

// Turns a caller's ray into a unit direction and a bounded length, or nullopt when it cannot be
// cast. Direction (0, 0, 2) with a distance of 50000 becomes (0, 0, 1) with length 10000.
std::optional<Ray> MakeRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  const float length = glm::length(direction);
  // The comparisons are negated so that NaN fails them too. A NaN or infinite coordinate makes the
  // sum non-finite, so one test covers all three.
  if (!(length > 1e-6f) || !std::isfinite(length) || !(maxDistance > 0.0f) ||
      !std::isfinite(origin.x + origin.y + origin.z)) {
    return std::nullopt;
  }
  Ray ray;
  ray.origin = origin;
  ray.direction = direction / length;
  // An infinite distance passes the check above and is cut here, which keeps the end point finite.
  ray.length = std::min(maxDistance, Physics::kMaxRayDistance);
  const glm::vec3 end = origin + ray.direction * ray.length;
  ray.from = btVector3(origin.x, origin.y, origin.z);
  ray.to = btVector3(end.x, end.y, end.z);
  return ray;
}

// Converts a Bullet hit to metres: fraction 0.25 on a 40 m ray gives a distance of 10 and a point
// 10 m from the origin.
RaycastHit MakeHit(const Ray& ray, const btCollisionObject* object, btScalar fraction,
                   const btVector3& normal) {
  RaycastHit hit;
  hit.distance = fraction * ray.length;
  hit.point = ray.origin + ray.direction * hit.distance;
  // A near-zero normal has no direction to normalize, so straight up stands in for it.
  const btVector3 surfaceNormal =
      normal.fuzzyZero() ? btVector3(0.0f, 1.0f, 0.0f) : normal.normalized();
  hit.normal = glm::vec3(surfaceNormal.x(), surfaceNormal.y(), surfaceNormal.z());
  hit.collider = static_cast<const ColliderEntry*>(object->getUserPointer())->collider;
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, LayerMask layerMask,
                                                TriggerQuery triggers) {
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) {
    return std::nullopt;
  }
  // Colliders enabled since the last step or query still wait in the dirty list without a body in
  // the world; the ray would miss them.
  if (!dirty_.empty()) {
    RebuildDirty();
  }
  NearestHit nearest(ray->from, ray->to, {layerMask, triggers});
  world_->rayTest(ray->from, ray->to, nearest);
  if (!nearest.hasHit()) {
    return std::nullopt;
  }
  return MakeHit(*ray, nearest.m_collisionObject, nearest.m_closestHitFraction,
                 nearest.m_hitNormalWorld);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 TriggerQuery triggers) {
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) {
    return {};
  }
  if (!dirty_.empty()) {
    RebuildDirty();
  }
  EveryHit every({layerMask, triggers});
  world_->rayTest(ray->from, ray->to, every);
  std::vector<RaycastHit> hits;
  hits.reserve(every.found.size());
  for (const EveryHit::Found& found : every.found) {
    hits.push_back(MakeHit(*ray, found.object, found.fraction, found.normal));
  }
  // Bullet reports hits in the order it visits objects, not by distance. The stable sort keeps
  // that order for equal distances.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius,
                                                   LayerMask layerMask, TriggerQuery triggers) {
  // As in MakeRay, the negated test rejects a NaN radius along with zero and negative ones.
  if (!(radius > 0.0f) || !std::isfinite(radius) ||
      !std::isfinite(centre.x + centre.y + centre.z)) {
    return {};
  }
  if (!dirty_.empty()) {
    RebuildDirty();
  }
  // The probe lives on the stack and is not added to the world: contactTest compares it with the
  // world's objects for the length of this call.
  btSphereShape shape(radius);
  btCollisionObject sphere;
  sphere.setCollisionShape(&shape);
  sphere.setWorldTransform(
      btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
  SphereContacts contacts(sphere, {layerMask, triggers});
  world_->contactTest(&sphere, contacts);
  // Join hands out rising ids, so sorting by id gives joining order whatever order Bullet found
  // the contacts in.
  std::sort(contacts.found.begin(), contacts.found.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
  std::vector<Collider*> colliders;
  colliders.reserve(contacts.found.size());
  for (const ColliderEntry* entry : contacts.found) {
    colliders.push_back(entry->collider);
  }
  return colliders;
}

}  // namespace engine::detail
