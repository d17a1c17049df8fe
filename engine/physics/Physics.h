#pragma once
/// The physics module: a Bullet world stepped at a fixed rate, trigger events and queries.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Module.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

class Collider;
class Engine;

namespace detail {
class PhysicsWorld;
}

/// Layer 2 ("Ignore Raycast") is left out of queries unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;
/// The mask queries use when the caller gives none.
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

/// Whether a query sees trigger colliders.
enum class TriggerQuery : std::uint8_t { Ignore, Collide };

/// One ray hit. `collider` stays valid until the end of the frame.
struct RaycastHit {
  /// World position of the hit, metres.
  glm::vec3 point{0.0f};
  /// Unit surface normal at the hit, facing the ray's origin.
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// From the ray's origin to the hit, metres.
  float distance = 0.0f;
  Collider* collider = nullptr;
};

/// Steps the world in fixed steps of kFixedStep in the physics phase (scaled game time, so it
/// stands still at time scale 0): kinematic bodies are placed from their transforms before the
/// steps, dynamic bodies write their transforms after them, then OnTriggerEnter reaches the enabled
/// components of a trigger's object once for every collider that started to touch it (again
/// after it left and came back). A trigger event needs a Rigidbody on at least one side.
/// Queries see kinematic bodies where the last step placed them. The engine given must outlive
/// the module (it does when the module is added to it).
class Physics final : public Module {
 public:
  /// Seconds of game time per simulation step.
  static constexpr float kFixedStep = 1.0f / 60.0f;
  /// Most steps one frame runs; the rest of a long frame is dropped (the game slows down).
  static constexpr int kMaxStepsPerFrame = 8;
  /// Downward acceleration, metres per second squared.
  static constexpr float kGravity = 9.81f;
  /// Rays longer than this many metres are cut to it.
  static constexpr float kMaxRayDistance = 10000.0f;

  /// An empty world with gravity along -Y; `engine` is the engine the module is added to.
  explicit Physics(Engine& engine);
  /// Takes every collider still joined out of the world.
  ~Physics() override;

  /// The nearest hit along `direction` (any length > 0) within `maxDistance` metres (> 0), on
  /// the layers of `layerMask`, trigger colliders included unless `triggers` is Ignore; nullopt
  /// when nothing is hit or the direction is zero. A ray starting inside a collider misses it.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    LayerMask layerMask = kDefaultRaycastLayers,
                                    TriggerQuery triggers = TriggerQuery::Collide);
  /// Every collider the ray hits (each once, at its nearest hit), nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask layerMask = kDefaultRaycastLayers,
                                     TriggerQuery triggers = TriggerQuery::Collide);
  /// Every collider touching or inside the sphere of `radius` metres (> 0; else none) around
  /// `centre`, in the order they joined the world. Valid until the end of the frame.
  std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                       LayerMask layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Collide);

  /// Which layers meet in the simulation; a fresh world lets every layer meet every other.
  const LayerCollisionMatrix& LayerCollisions() const;
  /// Replaces the layer matrix; colliders already in the world follow it from the next step.
  void SetLayerCollisions(const LayerCollisionMatrix& layers);

  PhaseSet Phases() const override { return {Phase::Physics}; }
  /// Runs the whole fixed steps that the frame's game time and the remainder of earlier frames
  /// add up to, then delivers the trigger enters.
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace engine
