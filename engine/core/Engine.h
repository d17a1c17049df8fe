#pragma once
/// One Engine per run: objects, components, frames, scenes, timed steps, and the modules that
/// provide every other service. Components reach it through their object.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/Frame.h"
#include "engine/core/GameTime.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

/// Builds a scene's objects; runs inside Engine::LoadScene's scene switch.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  GameTime& Time() { return time_; }
  const GameTime& Time() const { return time_; }
  LayerNames& Layers() { return layers_; }

  // Objects.

  /// A new, active object (a root when `parent` is null) in the current scene.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// A new template root: inactive for good, copied by Instantiate.
  Object& CreateTemplate(std::string name);
  /// Copies `original` and everything below it, with components and their declared fields;
  /// references into the copied tree are pointed at the copies. The copy is awoken during the
  /// call (unless a scene is being built) and placed under `parent`.
  Object& Instantiate(const Object& original, Object* parent = nullptr);
  /// As Instantiate, then places the copy at a world position and rotation.
  Object& Instantiate(const Object& original, glm::vec3 position, glm::quat rotation,
                      Object* parent = nullptr);
  /// Destroys the object and everything below it at the end of the frame.
  void Destroy(Object& object);
  /// Removes one component at the end of the frame.
  void Destroy(Component& component);

  /// Root objects of the loaded scene and the persistent ones, in creation order (no templates).
  std::vector<Object*> RootObjects() const;
  /// Every live object (templates included), in creation order.
  std::vector<Object*> AllObjects() const;

  // Scenes.

  /// Makes a scene loadable by name.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  /// Names of the registered scenes, sorted.
  std::vector<std::string> SceneNames() const;
  /// Replaces the scene: at the end of the frame when called during one, else at once.
  /// An unknown name is logged as an error and changes nothing.
  void LoadScene(const std::string& name);
  /// Name of the scene last loaded (empty before the first).
  const std::string& ActiveScene() const { return activeScene_; }
  /// True while a scene builder runs (Awake is held back until it returns).
  bool IsBuildingScene() const { return building_; }

  // Frames.

  /// Runs one frame of `unscaledSeconds` (>= 0): every phase of kFramePhases in order.
  void Step(double unscaledSeconds);
  /// True while Step runs.
  bool InFrame() const { return inFrame_; }
  /// Queues work from any thread; it runs on the main thread at the start of the next frame.
  void Post(std::function<void()> work);
  /// The application goes to the background (modules commit what they hold).
  void Suspend();
  /// Ends the run: destroys every object (OnDisable, OnDestroy) and then runs the modules'
  /// quit hooks (the store commits). Runs once; the destructor calls it if nobody did. No
  /// frames may be stepped afterwards.
  void Shutdown();
  /// Asks the host to stop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Timed steps.
  RoutineScheduler& Routines() { return routines_; }

  // Failures of game code.

  /// How this engine meets a component's exception; starts as DefaultFailurePolicy().
  FailurePolicy GetFailurePolicy() const { return failurePolicy_; }
  void SetFailurePolicy(FailurePolicy policy) { failurePolicy_ = policy; }
  /// Meets `error`, thrown by `component`'s `where` ("Update", "OnClick" ...), with the policy:
  /// SwitchOff logs it once with the object's path, the component's type and the message,
  /// stops the component's routines and switches it off; Rethrow throws it as a ComponentError.
  /// The engine does this for Start, Update and routines; modules do it for the handlers they
  /// call (inside their catch block, with std::current_exception()).
  void ComponentFailed(Component& component, std::string_view where,
                       const std::exception_ptr& error);
  /// Told of every failure ComponentFailed meets, before the policy applies (the script runner
  /// ends a script with it); empty: nobody is told.
  void SetFailureWatcher(std::function<void(const ComponentFailure&)> watcher) {
    failureWatcher_ = std::move(watcher);
  }

  // Modules.

  /// Adds a module; one per type. It takes part in the phases its Phases() names (read now);
  /// modules run in each phase and hook in the order they were added.
  template <class T>
  T& AddModule(std::unique_ptr<T> module);
  /// The module of type T, or null.
  template <class T>
  T* Find() const;
  /// The module of type T; asserts that it was added.
  template <class T>
  T& Get() const;

 private:
  friend class Object;
  friend class Component;

  Object& NewObject(std::string name, Object* parent);
  void ActivationChanged(Object& object, bool nowActive);
  void EnableChanged(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void QueueStart(Component& component);
  void RefreshTick(Component& component);
  void AddToPhases(Module& module);
  void RunPhase(Phase phase);
  void RunPendingStarts();
  void RunUpdates();
  void RunRoutines();
  void LoadPendingScene();
  void RunPosted();
  void FlushDestroys();
  void DestroyNow(Object& root);
  void Sweep();
  void SwitchScene(const std::string& name);
  void AwakeBuilt(std::uint64_t firstOrder);
  void AttachComponent(Object& object, Component& component);
  Object& CopyTree(const Object& original, Object* parent,
                   std::vector<std::pair<const Object*, Object*>>& objectMap,
                   std::vector<std::pair<const Component*, Component*>>& componentMap);

  Log log_;
  Random random_;
  GameTime time_;
  LayerNames layers_;
  RoutineScheduler routines_;

  std::vector<std::unique_ptr<Module>> modules_;
  std::array<std::vector<Module*>, kPhaseCount> phaseModules_;  // who takes part, per phase
  std::map<std::type_index, Module*> moduleByType_;

  std::vector<std::unique_ptr<Object>> objects_;  // creation order
  std::vector<Component*> pendingStart_;
  std::vector<Component*> tickList_;  // creation order
  std::vector<Object*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::uint64_t nextOrder_ = 1;

  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool building_ = false;
  bool switching_ = false;  // inside SwitchScene, until the new scene's hooks have run
  int holdAwake_ = 0;       // > 0 while a scene or a copy is put together: Awake waits
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  FailurePolicy failurePolicy_ = DefaultFailurePolicy();
  std::function<void(const ComponentFailure&)> failureWatcher_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

template <class T>
T& Engine::AddModule(std::unique_ptr<T> module) {
  TG_ASSERT(module != nullptr, "AddModule needs a module");
  TG_ASSERT(moduleByType_.count(typeid(T)) == 0, "one module per type");
  T& added = *module;
  moduleByType_[typeid(T)] = module.get();
  AddToPhases(*module);
  modules_.push_back(std::move(module));
  return added;
}

template <class T>
T* Engine::Find() const {
  auto it = moduleByType_.find(typeid(T));
  return it == moduleByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& Engine::Get() const {
  T* module = Find<T>();
  TG_ASSERT(module != nullptr, "the module was not added to this engine");
  return *module;
}

}  // namespace engine
