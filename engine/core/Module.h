#pragma once
/// Engine modules (store, audio, UI, physics, navigation, render ...) plug into the frame here.

#include "engine/core/Frame.h"

namespace engine {

class GameTime;

/// A service the engine holds. It takes part in the frame phases it names (engine/core/Frame.h)
/// and hears the scene and application hooks; modules run in the order they were added.
class Module {
 public:
  virtual ~Module() = default;

  /// The phases RunPhase is called for; read once, when the module is added.
  virtual PhaseSet Phases() const { return {}; }
  /// This module's part of `phase`, one of Phases(); `time` is the frame's game time.
  virtual void RunPhase(Phase phase, const GameTime& time) {
    (void)phase;
    (void)time;
  }

  /// Before a requested scene replaces the current one.
  virtual void OnBeforeSceneLoad() {}
  /// Right after a scene was built and awoken.
  virtual void OnSceneLoaded() {}
  /// The application goes to the background.
  virtual void OnSuspend() {}
  /// The application quits: the engine is going away, its objects are already destroyed.
  virtual void OnQuit() {}
};

}  // namespace engine
