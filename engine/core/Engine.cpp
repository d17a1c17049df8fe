#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

Engine::Engine(std::uint64_t seed) : random_(seed) {}

Engine::~Engine() {
  Shutdown();
  while (!modules_.empty()) {
    modules_.pop_back();
  }
}

void Engine::Shutdown() {
  if (shutDown_) {
    return;
  }
  shutDown_ = true;
  // Objects go first, while the modules they may use in OnDestroy still stand; the modules'
  // quit hooks then see the final state (the store commits what OnDestroy wrote).
  for (Object* root : AllObjects()) {
    if (!root->parent_) {
      DestroyNow(*root);
    }
  }
  objects_.clear();
  for (auto& module : modules_) {
    module->OnQuit();
  }
}

// ---- objects ----------------------------------------------------------------------------

Object& Engine::NewObject(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name), nextOrder_++));
  Object& object = *objects_.back();
  if (parent) {
    TG_ASSERT(&parent->engine_ == this, "parent and child share one engine");
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  object.activeInHierarchy_ = object.activeSelf_ && object.ParentChainActive();
  return object;
}

Object& Engine::CreateObject(std::string name, Object* parent) {
  return NewObject(std::move(name), parent);
}

Object& Engine::CreateTemplate(std::string name) {
  Object& object = NewObject(std::move(name), nullptr);
  object.template_ = true;
  object.activeInHierarchy_ = false;
  return object;
}

Object& Engine::CopyTree(const Object& original, Object* parent,
                         std::vector<std::pair<const Object*, Object*>>& objectMap,
                         std::vector<std::pair<const Component*, Component*>>& componentMap) {
  Object& copy = NewObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.activeInHierarchy_ = copy.activeSelf_ && copy.ParentChainActive();
  copy.transform_.SetLocalPosition(original.transform_.LocalPosition());
  copy.transform_.SetLocalRotation(original.transform_.LocalRotation());
  copy.transform_.SetLocalScale(original.transform_.LocalScale());
  objectMap.emplace_back(&original, &copy);
  for (const auto& component : original.components_) {
    Component& cloned = copy.Attach(component->Clone());
    componentMap.emplace_back(component.get(), &cloned);
  }
  for (const Object* child : original.children_) {
    CopyTree(*child, &copy, objectMap, componentMap);
  }
  return copy;
}

Object& Engine::Instantiate(const Object& original, Object* parent) {
  TG_ASSERT(&original.engine_ == this, "Instantiate copies objects of its own engine");
  std::vector<std::pair<const Object*, Object*>> objectMap;
  std::vector<std::pair<const Component*, Component*>> componentMap;
  const std::uint64_t firstOrder = nextOrder_;
  ++holdAwake_;
  // Copied as a root first: a parent inside the original's own tree would otherwise see the
  // copy among the children being copied.
  Object& copy = CopyTree(original, nullptr, objectMap, componentMap);
  copy.SetParent(parent, false);
  --holdAwake_;

  std::unordered_map<const Object*, Object*> objects(objectMap.begin(), objectMap.end());
  std::unordered_map<const Component*, Component*> components(componentMap.begin(),
                                                              componentMap.end());
  const ObjectRemap remapObject = [&objects](Object* o) -> Object* {
    auto it = objects.find(o);
    return it == objects.end() ? nullptr : it->second;
  };
  const ComponentRemap remapComponent = [&components](Component* c) -> Component* {
    auto it = components.find(c);
    return it == components.end() ? nullptr : it->second;
  };
  for (auto& [source, cloned] : componentMap) {
    for (const FieldInfo& field : cloned->Type().fields) {
      if (field.remap) {
        field.remap(*cloned, remapObject, remapComponent);
      }
    }
  }
  if (holdAwake_ == 0) {
    AwakeBuilt(firstOrder);
  }
  return copy;
}

Object& Engine::Instantiate(const Object& original, glm::vec3 position, glm::quat rotation,
                            Object* parent) {
  // Place the copy before it wakes, so Awake already sees its pose.
  ++holdAwake_;
  const std::uint64_t firstOrder = nextOrder_;
  Object& copy = Instantiate(original, parent);
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  --holdAwake_;
  if (holdAwake_ == 0) {
    AwakeBuilt(firstOrder);
  }
  return copy;
}

void Engine::Destroy(Object& object) {
  if (object.destroyQueued_) {
    return;
  }
  object.destroyQueued_ = true;
  destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyQueued_) {
    return;
  }
  component.destroyQueued_ = true;
  component.canTick_ = false;
  destroyComponents_.push_back(&component);
}

std::vector<Object*> Engine::RootObjects() const {
  std::vector<Object*> roots;
  for (const auto& object : objects_) {
    if (!object->parent_ && !object->template_ && !object->dead_) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

std::vector<Object*> Engine::AllObjects() const {
  std::vector<Object*> all;
  all.reserve(objects_.size());
  for (const auto& object : objects_) {
    if (!object->dead_) {
      all.push_back(object.get());
    }
  }
  return all;
}

// ---- lifecycle ----------------------------------------------------------------------------

void Engine::AttachComponent(Object& object, Component& component) {
  if (holdAwake_ == 0 && object.activeInHierarchy_) {
    Activate(component);
  }
}

void Engine::Activate(Component& component) {
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  // Awake may have switched its own object off or the component itself.
  if (component.object_->activeInHierarchy_ && component.enabled_ && !component.onEnableCalled_ &&
      !component.destroyQueued_) {
    component.onEnableCalled_ = true;
    component.OnEnable();
    QueueStart(component);
  }
  RefreshTick(component);
}

void Engine::Deactivate(Component& component) {
  if (component.onEnableCalled_) {
    component.onEnableCalled_ = false;
    component.OnDisable();
  }
  RefreshTick(component);
}

void Engine::ActivationChanged(Object& object, bool nowActive) {
  // While a scene or a copy is put together nothing wakes; switching off still reaches
  // components that were awake before (a persistent object changed by a scene builder).
  if (holdAwake_ > 0 && nowActive) {
    return;
  }
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (nowActive) {
      if (object.activeInHierarchy_) {
        Activate(component);
      }
    } else {
      component.StopAllRoutines();
      Deactivate(component);
    }
  }
}

void Engine::EnableChanged(Component& component) {
  if (!component.object_->activeInHierarchy_) {
    return;
  }
  if (!component.enabled_) {
    Deactivate(component);
  } else if (holdAwake_ == 0) {
    Activate(component);
  }
}

void Engine::QueueStart(Component& component) {
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStart_.push_back(&component);
  }
}

void Engine::RefreshTick(Component& component) {
  component.canTick_ = component.started_ && component.enabled_ &&
                       component.object_->activeInHierarchy_ && component.updateOverridden_ &&
                       !component.destroyQueued_;
}

void Engine::RunPendingStarts() {
  std::vector<Component*> due;
  due.swap(pendingStart_);
  for (Component* component : due) {
    component->startQueued_ = false;
    if (component->started_ || !component->IsActiveAndEnabled()) {
      continue;  // queued again when it is next enabled
    }
    component->started_ = true;
    try {
      component->Start();
    } catch (...) {
      ComponentFailed(*component, "Start", std::current_exception());
    }
    if (!component->ticked_) {
      component->ticked_ = true;
      auto at = std::upper_bound(
          tickList_.begin(), tickList_.end(), component->cold_->creationOrder,
          [](std::uint64_t order, const Component* c) { return order < c->cold_->creationOrder; });
      tickList_.insert(at, component);
    }
    RefreshTick(*component);
  }
}

void Engine::RunUpdates() {
  bool dropIdle = false;
  // The tick list only grows in RunPendingStarts and only shrinks at the end of the frame.
  const std::size_t count = tickList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = tickList_[i];
    if (component->canTick_) {
      // A try around the call costs no instruction while nothing throws: the component and the
      // index are kept across the call for the loop anyway.
      try {
        component->Update();
      } catch (...) {
        ComponentFailed(*component, "Update", std::current_exception());
        continue;
      }
      if (!component->updateOverridden_) {
        component->canTick_ = false;
        dropIdle = true;
      }
    }
  }
  if (dropIdle) {
    std::erase_if(tickList_, [](Component* c) {
      if (!c->updateOverridden_) {
        c->ticked_ = false;
        return true;
      }
      return false;
    });
  }
}

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

void Engine::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postedMutex_);
    work.swap(posted_);
  }
  for (auto& item : work) {
    item();
  }
}

void Engine::DestroyNow(Object& root) {
  std::vector<Object*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroyQueued_ = true;
    for (Object* child : subtree[i]->children_) {
      subtree.push_back(child);
    }
  }
  // Everything is marked before any callback runs, so none of them can start a routine on a
  // component that is going away. Index loops: a callback may add components.
  for (Object* object : subtree) {
    for (std::size_t c = 0; c < object->components_.size(); ++c) {
      object->components_[c]->StopAllRoutines();
      object->components_[c]->destroyQueued_ = true;
    }
  }
  for (Object* object : subtree) {
    for (std::size_t c = 0; c < object->components_.size(); ++c) {
      Deactivate(*object->components_[c]);
    }
  }
  for (Object* object : subtree) {
    for (std::size_t c = 0; c < object->components_.size(); ++c) {
      Component& component = *object->components_[c];
      if (component.awoken_) {
        component.OnDestroy();
      }
      component.cold_->cell.alive = false;
    }
  }
  for (Object* object : subtree) {
    object->dead_ = true;
    object->cell_->alive = false;
  }
  // Objects that the callbacks created under (or moved into) the dying tree die with it.
  for (Object* object : subtree) {
    const std::vector<Object*> children = object->children_;
    for (Object* child : children) {
      if (!child->dead_) {
        DestroyNow(*child);
      }
    }
  }
  if (root.parent_ && !root.parent_->dead_) {
    std::erase(root.parent_->children_, &root);
  }
}

void Engine::FlushDestroys() {
  bool any = false;
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    any = true;
    std::vector<Component*> components;
    components.swap(destroyComponents_);
    for (Component* component : components) {
      if (component->object_->dead_) {
        continue;
      }
      component->StopAllRoutines();
      Deactivate(*component);
      if (component->awoken_) {
        component->OnDestroy();
      }
      component->cold_->cell.alive = false;
      component->removed_ = true;
    }
    std::vector<Object*> objects;
    objects.swap(destroyObjects_);
    for (Object* object : objects) {
      if (!object->dead_) {
        DestroyNow(*object);
      }
    }
  }
  if (any) {
    Sweep();
  }
}

void Engine::Sweep() {
  auto gone = [](const Component* c) { return c->removed_ || c->object_->dead_; };
  std::erase_if(tickList_, gone);
  std::erase_if(pendingStart_, gone);
  for (auto& object : objects_) {
    if (!object->dead_) {
      std::erase_if(object->components_,
                    [](const std::unique_ptr<Component>& c) { return c->removed_; });
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->dead_; });
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const auto& [name, builder] : scenes_) {
    names.push_back(name);
  }
  return names;
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log_.Error("Scene '" + name + "' is not registered; staying in '" + activeScene_ + "'");
    return;
  }
  // A load asked for during a frame, or while a scene is being switched to (from an Awake of
  // the new scene, say), waits for the end of the frame instead of pulling the scene away from
  // under the code that asked.
  if (inFrame_ || switching_) {
    pendingScene_ = name;
    return;
  }
  SwitchScene(name);
}

void Engine::SwitchScene(const std::string& name) {
  switching_ = true;
  for (auto& module : modules_) {
    module->OnBeforeSceneLoad();
  }
  for (Object* object : AllObjects()) {
    if (!object->parent_ && !object->persistent_) {
      Destroy(*object);
    }
  }
  FlushDestroys();

  building_ = true;
  ++holdAwake_;
  scenes_.at(name)(*this);
  --holdAwake_;
  building_ = false;
  activeScene_ = name;
  // From the first object on: the builder may also have changed persistent ones.
  AwakeBuilt(0);
  for (auto& module : modules_) {
    module->OnSceneLoaded();
  }
  switching_ = false;
}

void Engine::AwakeBuilt(std::uint64_t firstOrder) {
  // Objects are kept in creation order: start at the first one made since `firstOrder`.
  auto first = std::lower_bound(objects_.begin(), objects_.end(), firstOrder,
                                [](const std::unique_ptr<Object>& o, std::uint64_t order) {
                                  return o->creationOrder_ < order;
                                });
  // Index loop: Awake may create objects, which are awoken when they are created.
  for (auto i = static_cast<std::size_t>(first - objects_.begin()); i < objects_.size(); ++i) {
    Object* object = objects_[i].get();
    if (object->dead_ || !object->activeInHierarchy_) {
      continue;
    }
    for (std::size_t c = 0; c < object->components_.size(); ++c) {
      Component& component = *object->components_[c];
      // New components wake; awake ones that were switched off and on again while Awake was
      // held (a persistent object changed by a scene builder) hear OnEnable again.
      const bool missedEnable = component.enabled_ && !component.onEnableCalled_;
      if ((!component.awoken_ || missedEnable) && object->activeInHierarchy_) {
        Activate(component);
      }
    }
  }
}

// ---- frames -------------------------------------------------------------------------------

void Engine::Step(double unscaledSeconds) {
  TG_ASSERT(!shutDown_, "no frames after Shutdown");
  inFrame_ = true;
  time_.Advance(unscaledSeconds);
  routines_.SetNow(time_.Now());
  for (const PhaseInfo& phase : kFramePhases) {
    RunPhase(phase.phase);
  }
}

void Engine::RunPhase(Phase phase) {
  switch (phase) {
    case Phase::Posted:
      RunPosted();
      break;
    case Phase::Start:
      RunPendingStarts();
      break;
    case Phase::Update:
      RunUpdates();
      break;
    case Phase::Routines:
      RunRoutines();
      break;
    case Phase::Destroy:
      FlushDestroys();
      break;
    case Phase::SceneLoad:
      inFrame_ = false;  // from here on a scene load asked for happens at once
      LoadPendingScene();
      break;
    default:
      break;  // the modules' own phases
  }
  for (Module* module : phaseModules_[static_cast<std::size_t>(phase)]) {
    module->RunPhase(phase, time_);
  }
}

void Engine::AddToPhases(Module& module) {
  const PhaseSet phases = module.Phases();
  for (const PhaseInfo& phase : kFramePhases) {
    if (phases.Has(phase.phase)) {
      phaseModules_[static_cast<std::size_t>(phase.phase)].push_back(&module);
    }
  }
}

void Engine::RunRoutines() {
  for (const RoutineFailure& failure : routines_.ResumeDue(time_.Now())) {
    if (Component* owner = failure.owner.Get()) {
      ComponentFailed(*owner, "a routine", failure.error);
    }
  }
}

void Engine::LoadPendingScene() {
  if (!pendingScene_.empty()) {
    std::string name;
    name.swap(pendingScene_);
    SwitchScene(name);
  }
}

// ---- failures -----------------------------------------------------------------------------

namespace {

std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

void Engine::ComponentFailed(Component& component, std::string_view where,
                             const std::exception_ptr& error) {
  TG_ASSERT(error != nullptr, "ComponentFailed needs the exception");
  ComponentFailure failure{component.GetObject().Path(), component.Type().name, std::string(where),
                           MessageOf(error)};
  if (failureWatcher_) {
    failureWatcher_(failure);
  }
  if (failurePolicy_ == FailurePolicy::Rethrow) {
    try {
      std::rethrow_exception(error);
    } catch (const ComponentError&) {
      throw;  // already described by the component that threw first
    } catch (...) {
      throw ComponentError(std::move(failure));
    }
  }
  log_.Error(failure.Describe() + "; the component is switched off");
  component.StopAllRoutines();
  try {
    component.SetEnabled(false);
  } catch (...) {
    // Its OnDisable threw as well: still off (the flag is down), and said once more.
    RefreshTick(component);
    log_.Error(ComponentFailure{failure.objectPath, failure.componentType, "OnDisable",
                                MessageOf(std::current_exception())}
                   .Describe());
  }
}

void Engine::Suspend() {
  for (auto& module : modules_) {
    module->OnSuspend();
  }
}

}  // namespace engine
