#pragma once
/// SDL's game controllers into the engine's Gamepad: the first pad plugged in plays, another
/// takes over when it is unplugged, and the game's rumble requests reach its motors. Internal
/// to the windowed host.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

namespace engine {
class Engine;
}

namespace engine {

/// Starts SDL's game-controller subsystem for as long as it lives. SDL's mapping database
/// turns each known device into the standard pad.
class SdlPads {
 public:
  explicit SdlPads(Engine& engine);
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  /// Handles `event` when it is a game controller's (plugged in or out, a button, an axis);
  /// true when it was.
  bool Handle(const SDL_Event& event);
  /// Starts the rumble the game asked for since the last call, on a pad that has motors.
  void Rumble();

 private:
  void OpenFirstPad();
  void Open(int deviceIndex);

  Engine& engine_;
  bool started_ = false;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
};

}  // namespace engine
