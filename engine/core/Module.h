#pragma once
/// Engine modules (store, audio, UI, physics, navigation, render ...) plug into the frame here.

namespace engine {

/// A service the engine holds; each hook runs at its place in the frame (engine/core/Frame.h),
/// modules in the order they were added.
class Module {
 public:
  virtual ~Module() = default;

  /// Start of the frame: read input, deliver pointer and key events.
  virtual void OnInput() {}
  /// After pending Starts: the fixed-step simulation for this frame's game time, seconds >= 0.
  virtual void OnPhysics(float deltaSeconds) { (void)deltaSeconds; }
  /// After physics: navigation agents move, seconds of game time >= 0.
  virtual void OnNavigation(float deltaSeconds) { (void)deltaSeconds; }
  /// End of the frame, before a requested scene replaces the current one.
  virtual void OnBeforeSceneLoad() {}
  /// Right after a scene was built and awoken.
  virtual void OnSceneLoaded() {}
  /// Last in the frame: draw.
  virtual void OnRender() {}
  /// The application goes to the background.
  virtual void OnSuspend() {}
  /// The application quits: the engine is going away, its objects are already destroyed.
  virtual void OnQuit() {}
};

}  // namespace engine
