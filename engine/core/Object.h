#pragma once
/// Scene objects: a name, tag, layer, transform, parent and children, and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;

/// Created only through Engine (CreateObject, CreateTemplate, Instantiate); owned by the engine.
class Object {
 public:
  Object(Engine& engine, std::string name, std::uint64_t creationOrder);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& GetEngine() const { return engine_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Names from the root down, joined by '/'.
  std::string Path() const;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// Layer number, 0 to 31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  Object* Parent() const { return parent_; }
  const std::vector<Object*>& Children() const { return children_; }
  /// Re-parents (null: becomes a root). With `keepWorld` the world pose stays, else the local.
  void SetParent(Object* parent, bool keepWorld = true);
  /// Moves this object among its siblings (0 is first; clamped).
  void SetSiblingIndex(std::size_t index);
  /// True when `ancestor` is this object or above it.
  bool IsDescendantOf(const Object& ancestor) const;

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active (templates never are).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Switches the object on or off; components hear OnEnable/OnDisable, routines end on off.
  void SetActive(bool active);

  /// Survives scene loads (applies to the whole root tree this object belongs to).
  void MarkPersistent();
  bool IsPersistent() const;
  /// A template for Instantiate: never active itself, never part of a scene's live objects.
  bool IsTemplate() const;
  /// Destroy was requested and takes effect at the end of the frame.
  bool IsDestroyQueued() const { return destroyQueued_; }

  /// Adds a component; it is awoken at once unless the scene is still being built.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  /// The first component of type T (or derived) on this object, or null.
  template <class T>
  T* GetComponent() const;
  /// The first T on this object or its ancestors, or null.
  template <class T>
  T* GetComponentInParent() const;
  /// Every T on this object and below, depth first; inactive objects only when asked.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  std::uint64_t CreationOrder() const { return creationOrder_; }

  /// Shared liveness cell behind Ref<Object>.
  const std::shared_ptr<detail::LifeCell>& LifeCellOf() const { return cell_; }

 private:
  friend class Engine;

  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActive();
  bool ParentChainActive() const;

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_{*this};
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<detail::LifeCell> cell_ = std::make_shared<detail::LifeCell>();
  std::uint64_t creationOrder_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;  // meaningful on roots
  bool template_ = false;    // meaningful on roots
  bool destroyQueued_ = false;
  bool dead_ = false;  // destroyed; removed from the engine at the end of the flush
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) {
      return match;
    }
  }
  return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* at = this; at; at = at->parent_) {
    if (T* match = at->GetComponent<T>()) {
      return match;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  std::vector<const Object*> stack{this};
  while (!stack.empty()) {
    const Object* at = stack.back();
    stack.pop_back();
    if (!includeInactive && !at->activeInHierarchy_) {
      continue;
    }
    for (const auto& component : at->components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) {
        found.push_back(match);
      }
    }
    for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) {
      stack.push_back(*it);
    }
  }
  return found;
}

}  // namespace engine
