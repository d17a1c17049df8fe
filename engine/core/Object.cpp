#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name, std::uint64_t creationOrder)
    : engine_(engine), name_(std::move(name)), creationOrder_(creationOrder) {}

// Handles share this cell and may outlive the object; clearing the flag makes them read null.
Object::~Object() { cell_->alive = false; }

std::string Object::Path() const {
  std::vector<const Object*> chain;
  for (const Object* at = this; at; at = at->parent_) {
    chain.push_back(at);
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) {
      path += '/';
    }
    path += (*it)->name_;
  }
  return path;
}

void Object::SetLayer(int layer) {
  TG_ASSERT(layer >= 0 && layer < kLayerCount, "layers are numbered 0 to 31");
  layer_ = std::clamp(layer, 0, kLayerCount - 1);
}

bool Object::IsDescendantOf(const Object& ancestor) const {
  for (const Object* at = this; at; at = at->parent_) {
    if (at == &ancestor) {
      return true;
    }
  }
  return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_) {
    return;
  }
  TG_ASSERT(!parent || !parent->IsDescendantOf(*this), "an object cannot go below itself");
  TG_ASSERT(!parent || &parent->engine_ == &engine_, "parent and child share one engine");
  const glm::vec3 position = transform_.Position();
  const glm::quat rotation = transform_.Rotation();
  const glm::vec3 scale = transform_.LossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  }
  transform_.Moved();
  if (keepWorld) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1.0f);
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                              divide(scale.z, parentScale.z)});
  }
  RefreshActive();
}

void Object::SetSiblingIndex(std::size_t index) {
  if (!parent_) {
    return;
  }
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C, and 99 puts it
  // last.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// The parent's cached flag already sums up everything above it, so one step is enough. At a root
// the template flag decides, which keeps a whole template tree inactive.
bool Object::ParentChainActive() const {
  return parent_ ? parent_->activeInHierarchy_ : !template_;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  RefreshActive();
}

void Object::RefreshActive() {
  const bool now = activeSelf_ && ParentChainActive();
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    engine_.ActivationChanged(*this, now);
  }
  // Children look at our flag; a callback above may have changed the child list, so copy it.
  const std::vector<Object*> children = children_;
  // Children are visited even when this flag did not change; one moved elsewhere by a callback is
  // skipped.
  for (Object* child : children) {
    if (child->parent_ == this) {
      child->RefreshActive();
    }
  }
}

void Object::MarkPersistent() {
  Object* root = this;
  while (root->parent_) {
    root = root->parent_;
  }
  root->persistent_ = true;
}

bool Object::IsPersistent() const {
  const Object* root = this;
  while (root->parent_) {
    root = root->parent_;
  }
  return root->persistent_;
}

bool Object::IsTemplate() const {
  const Object* root = this;
  while (root->parent_) {
    root = root->parent_;
  }
  return root->template_;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer; the owner link and order are set before the engine
  // sees the component.
  Component& attached = *component;
  attached.object_ = this;
  attached.cold_->creationOrder = engine_.nextOrder_++;
  components_.push_back(std::move(component));
  engine_.AttachComponent(*this, attached);
  return attached;
}

}  // namespace engine
