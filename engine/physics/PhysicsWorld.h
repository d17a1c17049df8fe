#pragma once
// The physics module's records of colliders and bodies, and the Bullet world behind them.
// Private to engine/physics: Bullet types are only named here and defined in the .cpp files.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"

class btCollisionShape;
class btRigidBody;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Engine;
class Rigidbody;
struct Heightfield;

namespace detail {

struct PairFilter;

/// How an entry's body takes part in the simulation.
enum class BodyMode : std::uint8_t { Static, Kinematic, Dynamic };

/// Broadphase groups. Kinematic bodies on a layer the matrix keeps apart from static geometry
/// (terrain, trees, rocks) have a group of their own that static geometry does not pair with: a
/// herd walking on the terrain never needs to touch it, and the terrain's bounds cover it all.
enum Group : int {
  kStaticGroup = 1 << 0,
  kStaticTriggerGroup = 1 << 1,
  kKinematicGroup = 1 << 2,
  kApartKinematicGroup = 1 << 3,
  kDynamicGroup = 1 << 4,
};

/// One collider in the world.
struct ColliderEntry {
  ColliderEntry();
  ~ColliderEntry();
  ColliderEntry(const ColliderEntry&) = delete;
  ColliderEntry& operator=(const ColliderEntry&) = delete;

  Collider* collider = nullptr;
  Rigidbody* body = nullptr;  // the attached body, found when the entry is (re)built
  std::uint32_t id = 0;       // join order: stable pair keys and result order
  std::size_t index = 0;      // place in PhysicsWorld::entries_
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> rigid;
  std::shared_ptr<const Heightfield> heightfield;  // the shape reads it in place
  glm::vec3 offset{0.0f};  // shape origin from the object's origin in its frame, scaled
  // Where the body was last placed from its transform (a kinematic body's velocity is its move).
  glm::vec3 placedOrigin{0.0f};
  glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // What Bullet was last told:
  BodyMode mode = BodyMode::Static;
  bool trigger = false;
  int layer = 0;
  bool apart = false;  // kinematic on a layer kept apart from static geometry
  std::uint32_t matrixVersion = 0;
  bool gravity = true;
  float mass = 0.0f;
  bool inWorld = false;
  bool dirty = true;      // must be (re)built before the next step or query
  bool unusable = false;  // its shape cannot be built; stays out until it rejoins
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Join(Collider& collider);
  void Leave(Collider& collider);
  void BodyEnabled(Rigidbody& body);
  void BodyDisabled(Rigidbody& body);
  glm::vec3 VelocityOf(const Rigidbody& body) const;
  void SetVelocityOf(Rigidbody& body, glm::vec3 velocity);

  void Advance(float deltaSeconds);

  const LayerCollisionMatrix& LayerCollisions() const { return layers_; }
  void SetLayerCollisions(const LayerCollisionMatrix& layers);

  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    LayerMask layerMask, TriggerQuery triggers);
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask layerMask, TriggerQuery triggers);
  std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius, LayerMask layerMask,
                                       TriggerQuery triggers);

 private:
  void Rebuild(ColliderEntry& entry);
  void RebuildDirty();
  void ApplyChanges(ColliderEntry& entry);
  void AddToWorld(ColliderEntry& entry);
  void RemoveFromWorld(ColliderEntry& entry);
  void MarkDirty(ColliderEntry& entry);
  void PlaceFromTransform(ColliderEntry& entry);
  void PlaceKinematic(ColliderEntry& entry);
  void SetKinematicVelocity(ColliderEntry& entry, glm::vec3 linear, glm::vec3 angular);
  void WriteTransform(ColliderEntry& entry);
  void CollectTouchingTriggers();
  void DeliverTriggerEnters();
  void ForgetPairs(std::uint32_t id);
  BodyMode WantedMode(const ColliderEntry& entry) const;

  Engine& engine_;
  LayerCollisionMatrix layers_;
  std::uint32_t matrixVersion_ = 0;  // bumped by every new matrix; entries catch up when applied
  std::unique_ptr<PairFilter> pairFilter_;  // outlives the Bullet world that calls it
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderEntry>> entries_;
  std::vector<ColliderEntry*> dirty_;
  std::uint32_t nextId_ = 1;
  double unsimulated_ = 0.0;  // game time not yet stepped, seconds
  // A trigger and a collider touching it, keyed (trigger id << 32 | other id).
  struct Touch {
    std::uint64_t key = 0;
    ColliderEntry* trigger = nullptr;
    ColliderEntry* other = nullptr;
  };
  std::unordered_set<std::uint64_t> touching_;  // after the last frame that stepped
  std::vector<Touch> touchingNow_;              // in any step of this frame
};

}  // namespace detail
}  // namespace engine
