#pragma once
/// Base of a scene component of which one instance is expected, found by searching the scene.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Thornvale {

namespace detail {
/// The first enabled T on an active object of `engine`'s loaded scenes, or null.
template <class T>
T* FindActive(engine::Engine& engine) {
  for (engine::Object* root : engine.RootObjects()) {
    for (T* found : root->GetComponentsInChildren<T>()) {
      if (found->IsActiveAndEnabled()) {
        return found;
      }
    }
  }
  return nullptr;
}
}  // namespace detail

/// Derive as `class X : public engine::Behaviour<X, MonoSingleton<X>>`.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  /// The stored instance; searched for (and stored, null included) when there is none, when it
  /// was destroyed, or when it belongs to another engine.
  static T* Instance(engine::Engine& engine) {
    if (!instance_ || &instance_->GetEngine() != &engine) {
      instance_ = detail::FindActive<T>(engine);
    }
    return instance_.Get();
  }

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton& other) : Component(other) {}

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Thornvale
