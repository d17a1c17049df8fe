#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"

namespace engine::detail {

namespace {

constexpr int kAllGroups =
    kStaticGroup | kStaticTriggerGroup | kKinematicGroup | kApartKinematicGroup | kDynamicGroup;
// A little spin damping, so that a body that tumbles over comes to rest.
constexpr float kAngularDamping = 0.05f;

// The trigger flag picks a group for static entries only, and `apart` for kinematic ones only;
// moving triggers share the group of their mode.
int GroupOf(const ColliderEntry& entry) {
  switch (entry.mode) {
    case BodyMode::Static:
      return entry.trigger ? kStaticTriggerGroup : kStaticGroup;
    case BodyMode::Kinematic:
      return entry.apart ? kApartKinematicGroup : kKinematicGroup;
    case BodyMode::Dynamic:
      return kDynamicGroup;
  }
  return kStaticGroup;
}

// PairFilter needs both sides to accept, so the masks mirror each other. Static groups leave each
// other out, as two things that do not move need no contacts. An apart kinematic body skips solid
// static geometry but still pairs with static triggers.
int MaskOf(int group) {
  switch (group) {
    case kStaticGroup:
      return kKinematicGroup | kDynamicGroup;
    case kStaticTriggerGroup:
      return kKinematicGroup | kApartKinematicGroup | kDynamicGroup;
    case kApartKinematicGroup:
      return kAllGroups & ~kStaticGroup;
    default:
      return kAllGroups;
  }
}

ColliderEntry* EntryOf(const btCollisionObject* object) {
  return static_cast<ColliderEntry*>(object->getUserPointer());
}

btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

}  // namespace

// Pairs only colliders whose layers meet in the matrix; colliders of one body never touch each
// other (a head riding its own falling carcass). Layers are those the entries were last added
// with: a layer change re-adds the entry, which drops its pairs and asks again.
struct PairFilter final : btOverlapFilterCallback {
  explicit PairFilter(const LayerCollisionMatrix& matrix) : layers(matrix) {}

  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
      return false;
    }
    const ColliderEntry* first = EntryOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const ColliderEntry* second = EntryOf(static_cast<btCollisionObject*>(b->m_clientObject));
    if (!first || !second) {
      return true;
    }
    // Compares the layers stored in the entries, not the objects' live ones, so the answer fits
    // the state the pair was added with.
    if (!layers.Meet(first->layer, second->layer)) {
      return false;
    }
    // Two static entries both have a null body, which must not count as sharing one; hence the
    // null test first.
    return !(first->body && first->body == second->body);
  }

  const LayerCollisionMatrix& layers;
};

namespace {

// Bullet works out each kinematic body's velocities from its last two places every step, with a
// matrix inverse, a quaternion and an arc cosine per body: a herd's worth of work. The game
// places those bodies itself, once a frame, and sets their velocities as it does
// (PhysicsWorld::PlaceKinematic), so this world leaves them as they are set.
class PlacedKinematicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void saveKinematicState(btScalar /*timeStep*/) override {}
};

// The steady turn that takes `from` to `to` in `seconds`, radians per second about each axis.
glm::vec3 TurnRate(const glm::quat& from, const glm::quat& to, float seconds) {
  glm::quat turn = to * glm::conjugate(from);
  if (turn.w < 0.0f) {
    turn = -turn;  // the short way round
  }
  const glm::vec3 axis(turn.x, turn.y, turn.z);
  const float sine = glm::length(axis);
  if (sine <= 1e-7f) {
    return glm::vec3(0.0f);
  }
  // Half the angle turned is the arc sine of `sine`: for the small turns of a frame (a sine
  // under 0.1, some 11 degrees) its series, exact to float precision, spares an arc tangent
  // per body per frame.
  const float square = sine * sine;
  const float half = sine < 0.1f ? sine * (1.0f + square * (1.0f / 6.0f + square * (3.0f / 40.0f)))
                                 : std::atan2(sine, turn.w);
  return axis * (2.0f * half / (sine * seconds));
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  // Walking bodies keep their bounds stretched ahead of them by this share of their size, so
  // the bounds tree is updated (and searched for new pairs) every few steps, not every step.
  broadphase->setVelocityPrediction(0.5f);
  return broadphase;
}

}  // namespace

ColliderEntry::ColliderEntry() = default;
ColliderEntry::~ColliderEntry() = default;

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      pairFilter_(std::make_unique<PairFilter>(layers_)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<PlacedKinematicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), configuration_.get())) {
  world_->setGravity(btVector3(0.0f, -Physics::kGravity, 0.0f));
  // Static bodies sleep: their bounds are computed once when they join, not every step.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
}

// Colliders and bodies may outlive the world. Clearing their slots keeps them from pointing at
// freed entries, and makes a later Collider::OnDisable do nothing.
PhysicsWorld::~PhysicsWorld() {
  for (auto& entry : entries_) {
    RemoveFromWorld(*entry);
    entry->collider->slot_.record = nullptr;
    if (entry->body && entry->body->slot_.record == entry.get()) {
      entry->body->slot_.record = nullptr;
    }
  }
}

// ---- joining and leaving ------------------------------------------------------------------

void PhysicsWorld::Join(Collider& collider) {
  if (collider.slot_.record) {
    return;
  }
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  // The id follows joining order and stays with the entry, while the index is its current place in
  // `entries_` and changes when Leave fills a gap.
  entry->id = nextId_++;
  entry->index = entries_.size();
  collider.slot_.record = entry.get();
  entries_.push_back(std::move(entry));
  // MarkDirty queues only an entry whose flag is false, so the flag is cleared first. The body is
  // built later, at the next step or query.
  entries_.back()->dirty = false;
  MarkDirty(*entries_.back());
}

void PhysicsWorld::Leave(Collider& collider) {
  ColliderEntry* entry = collider.slot_.record;
  if (!entry) {
    return;
  }
  collider.slot_.record = nullptr;
  RemoveFromWorld(*entry);
  ForgetPairs(entry->id);
  // The dirty list holds raw pointers, and this entry is about to be freed.
  std::erase(dirty_, entry);
  if (Rigidbody* body = entry->body; body && body->slot_.record == entry) {
    // The body moves on to its object's next collider, if any.
    body->slot_.record = nullptr;
    // All the body's other colliders are marked; Rebuild then gives the free slot to the first one
    // that sits on the body's own object.
    for (auto& other : entries_) {
      if (other->body == body && other.get() != entry) {
        MarkDirty(*other);
      }
    }
  }
  const std::size_t index = entry->index;
  // Swapping with the last entry makes removal cheap: taking index 1 out of five moves entry 4 to
  // index 1. The list therefore loses joining order. The pop frees the entry, so `entry` must not
  // be used after it.
  std::swap(entries_[index], entries_.back());
  entries_[index]->index = index;
  entries_.pop_back();
}

void PhysicsWorld::BodyEnabled(Rigidbody& body) {
  // Only colliders at or below the body can attach to it; spawning a herd stays cheap.
  for (Collider* collider : body.GetObject().GetComponentsInChildren<Collider>()) {
    // A collider without a record has not joined yet and will find this body by itself when it is
    // rebuilt.
    if (collider->slot_.record) {
      MarkDirty(*collider->slot_.record);
    }
  }
}

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
  body.slot_.record = nullptr;
  for (auto& entry : entries_) {
    if (entry->body == &body) {
      // Out of the world at once: the pair filter must not meet a body that is going away.
      RemoveFromWorld(*entry);
      // Cleared at once so that nothing reads the departing body before the rebuild, which looks
      // for another body above or makes the collider static.
      entry->body = nullptr;
      MarkDirty(*entry);
    }
  }
}

glm::vec3 PhysicsWorld::VelocityOf(const Rigidbody& body) const {
  const ColliderEntry* entry = body.slot_.record;
  if (!entry || entry->mode != BodyMode::Dynamic || !entry->inWorld) {
    return glm::vec3(0.0f);
  }
  return ToGlm(entry->rigid->getLinearVelocity());
}

// A body that is not being simulated keeps the velocity in `startVelocity_`, and ApplyChanges uses
// it when the body turns dynamic.
void PhysicsWorld::SetVelocityOf(Rigidbody& body, glm::vec3 velocity) {
  ColliderEntry* entry = body.slot_.record;
  if (entry && entry->inWorld && entry->mode == BodyMode::Dynamic) {
    entry->rigid->setLinearVelocity(ToBullet(velocity));
    // Setting a velocity does not wake a sleeping body in Bullet; without this the body could stay
    // where it is.
    entry->rigid->activate(true);
    return;
  }
  body.startVelocity_ = velocity;
}

void PhysicsWorld::MarkDirty(ColliderEntry& entry) {
  if (!entry.dirty) {
    entry.dirty = true;
    dirty_.push_back(&entry);
  }
}

// ---- building bodies ----------------------------------------------------------------------

void PhysicsWorld::RebuildDirty() {
  // Working on a swapped-out list lets MarkDirty queue entries during the loop without disturbing
  // the iteration.
  std::vector<ColliderEntry*> due;
  due.swap(dirty_);
  for (ColliderEntry* entry : due) {
    entry->dirty = false;
    Rebuild(*entry);
  }
}

// Detaches the entry first, gives up its body's slot, then decides both afresh. The shape and
// Bullet body are built once per entry, so a changed size or scale takes effect only after the
// collider leaves and joins again.
void PhysicsWorld::Rebuild(ColliderEntry& entry) {
  RemoveFromWorld(entry);
  if (entry.body && entry.body->slot_.record == &entry) {
    entry.body->slot_.record = nullptr;
  }
  Collider& collider = *entry.collider;
  entry.body = collider.AttachedRigidbody();
  // One collider per body holds its slot and can be simulated for it. It must be on the body's own
  // object, because its result is written to that object's transform; the first to be rebuilt gets
  // it.
  if (entry.body && &entry.body->GetObject() == &collider.GetObject() &&
      !entry.body->slot_.record) {
    entry.body->slot_.record = &entry;
  }
  if (!entry.shape && !entry.unusable) {
    const Transform& transform = collider.GetTransform();
    std::optional<BuiltShape> built =
        BuildShape(collider.Shape(), transform.LossyScale(), collider.center);
    if (!built) {
      // Remembered so that later rebuilds neither try the shape again nor repeat the warning.
      entry.unusable = true;
      engine_.GetLog().Warning(collider.Type().name + " on '" + collider.GetObject().Path() +
                               "' has no usable shape and stays out of the physics world");
      return;
    }
    entry.shape = std::move(built->shape);
    entry.offset = built->offset;
    entry.heightfield = std::move(built->heightfield);
    // Mass 0 is a placeholder until ApplyChanges sets the real one. No motion state is given, as
    // transforms are copied by PlaceFromTransform and WriteTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.shape.get());
    entry.rigid = std::make_unique<btRigidBody>(info);
    entry.rigid->setUserPointer(&entry);
    entry.rigid->setDamping(0.0f, kAngularDamping);
  }
  if (entry.shape) {
    ApplyChanges(entry);
  }
}

// Of a non-kinematic body's colliders, only the slot holder is dynamic. With one on the body's
// object and one on a child, the first is simulated and the second follows its transform as
// kinematic.
BodyMode PhysicsWorld::WantedMode(const ColliderEntry& entry) const {
  if (!entry.body) {
    return BodyMode::Static;
  }
  if (!entry.body->isKinematic && entry.body->slot_.record == &entry) {
    return BodyMode::Dynamic;
  }
  return BodyMode::Kinematic;
}

// Compares what the components ask for now with what the entry was last added with, and re-adds it
// on any difference. Polling like this picks up changes to fields such as `isTrigger`, `mass` or
// the layer, which send no notice.
void PhysicsWorld::ApplyChanges(ColliderEntry& entry) {
  const BodyMode mode = WantedMode(entry);
  const bool trigger = entry.collider->isTrigger;
  const int layer = entry.collider->GetObject().Layer();
  const bool apart = mode == BodyMode::Kinematic && layers_.KinematicApartFromStatic(layer);
  const bool dynamic = mode == BodyMode::Dynamic;
  const bool gravity = dynamic && entry.body->useGravity;
  // Bullet takes mass 0 to mean immovable, so a dynamic body gets at least kMinMass and the other
  // modes get 0.
  const float mass = dynamic ? std::max(entry.body->mass, Rigidbody::kMinMass) : 0.0f;
  if (entry.inWorld && mode == entry.mode && trigger == entry.trigger && layer == entry.layer &&
      apart == entry.apart && entry.matrixVersion == matrixVersion_ && gravity == entry.gravity &&
      mass == entry.mass) {
    return;
  }
  // Has to be worked out before the next lines clear `inWorld` and overwrite the mode. A mere
  // layer or mass change leaves it false, and the body keeps its place and velocity.
  const bool moved = !entry.inWorld || mode != entry.mode;
  RemoveFromWorld(entry);
  entry.mode = mode;
  entry.trigger = trigger;
  entry.layer = layer;
  entry.apart = apart;
  entry.matrixVersion = matrixVersion_;
  entry.gravity = gravity;
  entry.mass = mass;

  btRigidBody& rigid = *entry.rigid;
  // The flag stops a trigger from pushing anything, yet Bullet still records its contacts, which
  // CollectTouchingTriggers reads.
  int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (dynamic) {
    entry.shape->calculateLocalInertia(mass, inertia);
  } else {
    flags |= mode == BodyMode::Static ? btCollisionObject::CF_STATIC_OBJECT
                                      : btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  rigid.setCollisionFlags(flags);
  rigid.setMassProps(mass, inertia);
  rigid.updateInertiaTensor();
  // Adding a dynamic body makes Bullet overwrite its gravity with the world's unless this flag is
  // set, so bodies without gravity need it as well as the zero vector below.
  rigid.setFlags(gravity || !dynamic ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // Comes after setMassProps because Bullet stores gravity as a force, scaled by the mass.
  rigid.setGravity(gravity ? world_->getGravity() : btVector3(0.0f, 0.0f, 0.0f));
  if (moved) {
    // A body handed over (to the simulation or back to its transform) starts from where its
    // transform is now, at rest or with the velocity it was given for its throw.
    glm::vec3 start(0.0f);
    if (dynamic) {
      // The exchange resets the stored velocity, so one throw is not applied again at the next
      // handover.
      start = std::exchange(entry.body->startVelocity_, glm::vec3(0.0f));
    }
    rigid.setLinearVelocity(ToBullet(start));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.clearForces();
    PlaceFromTransform(entry);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms; making
    // them equal keeps the placement from counting as movement.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  }
  switch (mode) {
    case BodyMode::Static:
      rigid.forceActivationState(ISLAND_SLEEPING);
      break;
    case BodyMode::Kinematic:
      // A kinematic body must stay awake, since sleeping bodies do not get their bounds updated
      // and this one is moved from outside.
      rigid.forceActivationState(DISABLE_DEACTIVATION);
      break;
    case BodyMode::Dynamic:
      // Forced because Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION, the state
      // of a body that was kinematic until now.
      rigid.forceActivationState(ACTIVE_TAG);
      rigid.setDeactivationTime(0.0f);
      break;
  }
  AddToWorld(entry);
}

void PhysicsWorld::AddToWorld(ColliderEntry& entry) {
  // Derived from the entry's mode, trigger and apart fields, which must be up to date before this
  // call.
  const int group = GroupOf(entry);
  world_->addRigidBody(entry.rigid.get(), group, MaskOf(group));
  entry.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(ColliderEntry& entry) {
  if (entry.inWorld) {
    world_->removeRigidBody(entry.rigid.get());
    entry.inWorld = false;
  }
}

void PhysicsWorld::PlaceFromTransform(ColliderEntry& entry) {
  const Transform& transform = entry.collider->GetTransform();
  const glm::quat rotation = transform.Rotation();
  const glm::vec3 origin = transform.Position() + rotation * entry.offset;
  btTransform placed(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                     ToBullet(origin));
  entry.rigid->setWorldTransform(placed);
  entry.placedOrigin = origin;
  entry.placedRotation = rotation;
  if (entry.mode == BodyMode::Static) {
    entry.rigid->setInterpolationWorldTransform(placed);
  }
}

void PhysicsWorld::PlaceKinematic(ColliderEntry& entry) {
  const glm::vec3 fromOrigin = entry.placedOrigin;
  const glm::quat fromRotation = entry.placedRotation;
  PlaceFromTransform(entry);
  // What a dynamic body it strikes is pushed with: the move from its last place, over a step.
  SetKinematicVelocity(entry, (entry.placedOrigin - fromOrigin) / Physics::kFixedStep,
                       TurnRate(fromRotation, entry.placedRotation, Physics::kFixedStep));
}

void PhysicsWorld::SetKinematicVelocity(ColliderEntry& entry, glm::vec3 linear, glm::vec3 angular) {
  btRigidBody& rigid = *entry.rigid;
  rigid.setLinearVelocity(ToBullet(linear));
  rigid.setAngularVelocity(ToBullet(angular));
  rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
  rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
  rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
}

// Undoes PlaceFromTransform: a body at (5, 1, 2) with offset (0, 1, 0) and no rotation puts the
// object back at (5, 0, 2).
void PhysicsWorld::WriteTransform(ColliderEntry& entry) {
  const btTransform& placed = entry.rigid->getWorldTransform();
  const btQuaternion q = placed.getRotation();
  // glm's constructor takes w first, whereas Bullet's takes it last.
  const glm::quat rotation(q.w(), q.x(), q.y(), q.z());
  Transform& transform = entry.collider->GetTransform();
  transform.SetRotation(rotation);
  transform.SetPosition(ToGlm(placed.getOrigin()) - rotation * entry.offset);
}

void PhysicsWorld::SetLayerCollisions(const LayerCollisionMatrix& layers) {
  layers_ = layers;
  // Entries still carry the old number, so the next ApplyChanges re-adds each of them and its
  // pairs are judged by the new matrix.
  ++matrixVersion_;
}

// ---- stepping -----------------------------------------------------------------------------

void PhysicsWorld::Advance(float deltaSeconds) {
  RebuildDirty();
  for (auto& entry : entries_) {
    if (entry->shape) {
      ApplyChanges(*entry);
    }
  }
  unsimulated_ += deltaSeconds;
  // A hair of slack so that frames of exactly one step are not lost to rounding.
  constexpr double kSlack = 1e-6;
  int steps = 0;
  while (unsimulated_ + kSlack >= Physics::kFixedStep && steps < Physics::kMaxStepsPerFrame) {
    // Kinematic bodies move to their transforms' places in the frame's first step and stand
    // still in its others.
    if (steps < 2) {
      for (auto& entry : entries_) {
        if (entry->inWorld && entry->mode == BodyMode::Kinematic) {
          if (steps == 0) {
            PlaceKinematic(*entry);
          } else {
            SetKinematicVelocity(*entry, glm::vec3(0.0f), glm::vec3(0.0f));
          }
        }
      }
    }
    world_->stepSimulation(Physics::kFixedStep, 0, Physics::kFixedStep);
    CollectTouchingTriggers();
    unsimulated_ -= Physics::kFixedStep;
    ++steps;
  }
  if (unsimulated_ + kSlack >= Physics::kFixedStep) {
    unsimulated_ = 0.0;
  }
  unsimulated_ = std::max(unsimulated_, 0.0);
  if (steps == 0) {
    return;
  }
  for (auto& entry : entries_) {
    if (entry->inWorld && entry->mode == BodyMode::Dynamic && entry->rigid->isActive()) {
      WriteTransform(*entry);
    }
  }
  DeliverTriggerEnters();
}

// ---- triggers -----------------------------------------------------------------------------

namespace {

// Puts the trigger's id in the upper 32 bits, so (3, 7) and (7, 3) are different keys and two
// triggers touching each other are tracked separately.
std::uint64_t PairKey(const ColliderEntry& trigger, const ColliderEntry& other) {
  return (static_cast<std::uint64_t>(trigger.id) << 32) | other.id;
}

}  // namespace

void PhysicsWorld::CollectTouchingTriggers() {
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    ColliderEntry* first = EntryOf(manifold->getBody0());
    ColliderEntry* second = EntryOf(manifold->getBody1());
    if (!first->trigger && !second->trigger) {
      continue;
    }
    bool touching = false;
    // Bullet keeps contact points for pairs that are merely close; a distance of zero or less
    // means they really touch.
    for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
      touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
    }
    if (!touching) {
      continue;
    }
    if (first->trigger) {
      touchingNow_.push_back({PairKey(*first, *second), first, second});
    }
    if (second->trigger) {
      touchingNow_.push_back({PairKey(*second, *first), second, first});
    }
  }
}

void PhysicsWorld::DeliverTriggerEnters() {
  // A pair shows up once per step it touched in. Sorting brings equal keys together for unique and
  // fixes the delivery order by trigger id, then by the other's id.
  std::sort(touchingNow_.begin(), touchingNow_.end(),
            [](const Touch& a, const Touch& b) { return a.key < b.key; });
  touchingNow_.erase(std::unique(touchingNow_.begin(), touchingNow_.end(),
                                 [](const Touch& a, const Touch& b) { return a.key == b.key; }),
                     touchingNow_.end());
  std::vector<std::pair<Ref<Object>, Ref<Object>>> enters;
  std::unordered_set<std::uint64_t> touching;
  for (const Touch& touch : touchingNow_) {
    touching.insert(touch.key);
    if (!touching_.count(touch.key)) {
      enters.emplace_back(touch.trigger->collider->GetObject(), touch.other->collider->GetObject());
    }
  }
  // Holds just the pairs touching now; one that has separated drops out and counts as new when it
  // returns.
  touching_.swap(touching);
  touchingNow_.clear();
  // Handlers may switch things off or destroy them: only handles are held from here on.
  for (auto& [triggerObject, otherObject] : enters) {
    Object* at = triggerObject.Get();
    // Indexed, with the size read again each turn, because a handler may add or remove components.
    for (std::size_t i = 0; at && i < at->Components().size(); ++i) {
      // Looked up anew for each component, since the previous handler may have destroyed the other
      // object.
      Object* other = otherObject.Get();
      if (!other || !at->ActiveInHierarchy()) {
        break;
      }
      Component& component = *at->Components()[i];
      if (component.IsActiveAndEnabled()) {
        try {
          component.OnTriggerEnter(*other);
        } catch (...) {
          // A throwing handler is reported here, and the remaining components and pairs still get
          // their events.
          engine_.ComponentFailed(component, "OnTriggerEnter", std::current_exception());
        }
      }
    }
  }
}

void PhysicsWorld::ForgetPairs(std::uint32_t id) {
  // The id may be in either half of the key, as the trigger or as the one that touched it.
  std::erase_if(touching_, [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  });
}

}  // namespace engine::detail
