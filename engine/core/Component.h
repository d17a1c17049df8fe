#pragma once
/// Components: the behaviour attached to objects, called by the engine through its lifecycle.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class Object;
class Transform;

/// Base of every component. Derive through Behaviour<T>, which supplies Type() and Clone().
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  /// The object this component is attached to.
  Object& GetObject() const { return *object_; }
  Engine& GetEngine() const;
  Transform& GetTransform() const;

  /// The component's own enabled flag; Update and OnEnable need it and an active object.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Another component of the same object.
  template <class T>
  T* GetComponent() const;

  /// Runs `routine` until its first wait; it ends with this object's deactivation or
  /// destruction. Refused (with a log warning) while the object is inactive or the component
  /// is being destroyed.
  RoutineId StartRoutine(Routine routine);
  /// Ends one routine started by this component; stale ids are ignored.
  void StopRoutine(RoutineId id);
  /// Ends every routine started by this component.
  void StopAllRoutines();
  /// True while the routine is running or waiting.
  bool IsRoutineRunning(RoutineId id) const;

  /// Declared fields and operations of this component's type.
  virtual const TypeInfo& Type() const = 0;
  /// A copy for Instantiate: fields copied, engine state fresh.
  virtual std::unique_ptr<Component> Clone() const = 0;

  // Lifecycle, called by the engine (see engine/core/Frame.h for the order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// Only components that override Update are ticked.
  virtual void Update() { updateOverridden_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// A collider of `other` entered a trigger collider of this object.
  virtual void OnTriggerEnter(Object& other) { (void)other; }

  /// Shared liveness cell behind Ref<T>.
  std::shared_ptr<detail::LifeCell> LifeCellOf() const { return {cold_, &cold_->cell}; }

  static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
  static void operator delete(void* memory, std::size_t size) noexcept {
    detail::FreeComponent(memory, size);
  }

 protected:
  /// Copies only what a clone inherits: the enabled flag.
  Component(const Component& other) : enabled_(other.enabled_) {}

 private:
  friend class Engine;
  friend class Object;
  friend class RoutineScheduler;

  bool OwnsRoutine(RoutineId id) const;
  void AddRoutine(RoutineId id);
  void ForgetRoutine(RoutineId id);

  // The per-frame loop reads the flags and then the derived component's own fields: a
  // small base keeps both on the cache line of the vtable pointer (pool blocks are aligned).
  bool canTick_ : 1 = false;  // started, enabled and active: cached for the per-frame loop
  bool updateOverridden_ : 1 = true;
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool onEnableCalled_ : 1 = false;  // OnEnable ran and OnDisable has not followed yet
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool ticked_ : 1 = false;  // in the engine's tick list
  bool destroyQueued_ : 1 = false;
  bool removed_ : 1 = false;  // destroyed on its own; dropped from its object after the flush
  Object* object_ = nullptr;
  // What the frame loop never reads lives beside the component, shared with its handles.
  struct Cold {
    detail::LifeCell cell;
    std::uint64_t creationOrder = 0;
    std::vector<RoutineId> routines;
  };
  std::shared_ptr<Cold> cold_ = std::make_shared<Cold>();
};

/// CRTP base that gives component type `T` its declarations (from `T::Describe`) and copies.
/// `Base` is Component or another component type when one component extends another.
template <class T, class Base = Component>
class Behaviour : public Base {
 public:
  const TypeInfo& Type() const override {
    static const TypeInfo info = [] {
      TypeInfo built;
      TypeBuilder<T> builder(built);
      T::Describe(builder);
      return built;
    }();
    return info;
  }

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
};

}  // namespace engine

#include "engine/core/Object.h"

template <class T>
T* engine::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
