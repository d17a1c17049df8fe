#pragma once
/// The game's window: SDL2 with an OpenGL 3.3 core or an OpenGL ES 3.0 context (the phone's),
/// vsync, resizable, F11 for fullscreen.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Module.h"
#include "engine/core/Result.h"

namespace engine {

class Engine;
class Renderer;
class SdlPads;

/// The OpenGL a window draws with; the renderer runs the same on both.
enum class GlContext : std::uint8_t {
  Core33,  ///< desktop OpenGL 3.3 core
  Es30,    ///< OpenGL ES 3.0, as on phones
};

/// An open window with its GL context current on the calling thread.
class SdlWindow {
 public:
  /// Opens a window of `size` pixels titled `title` with a `context` context; fails with one
  /// line saying why (no display, no such OpenGL).
  static Result<std::unique_ptr<SdlWindow>> Open(const std::string& title, glm::ivec2 size,
                                                 GlContext context = GlContext::Core33);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// The size of the drawable area, pixels.
  glm::ivec2 DrawableSize() const;
  /// The window's size in the system's window units (pointer positions come in these).
  glm::ivec2 WindowSize() const;
  /// Copies the renderer's frame to the window and swaps buffers.
  void Present(const Renderer& renderer);
  /// Switches between a window and the desktop's full screen.
  void ToggleFullscreen();
  /// Grabs the pointer for looking around (hidden, relative motion) or frees it.
  void SetPointerLocked(bool locked);

 private:
  struct Handles;
  explicit SdlWindow(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

/// Pumps the window's events into the engine in the input phase: the free pointer to the event
/// system (y flipped: the UI counts from the bottom), keys to the keyboard, a resize to the
/// renderer and the event system, F11 to fullscreen, focus loss to Engine::Suspend, closing
/// the window to Engine::RequestQuit. Follows the Cursor module's lock each frame: while the
/// pointer is locked, its buttons, wheel and relative motion go to the Mouse module instead
/// (and freeing it lets go of held buttons). The host also pumps before each frame, so the
/// event system, the keyboard and the mouse (added before this module) deliver the input in
/// the same frame. Fingers on a touch screen go to the touch controls, each numbered from 2
/// while it is down; with `mouseIsFinger` the mouse is finger 1 instead (its left button the
/// touch) and the pointer is never locked. Game controllers feed the Gamepad (see SdlPads).
class WindowEvents final : public Module {
 public:
  WindowEvents(Engine& engine, SdlWindow& window, bool mouseIsFinger);
  ~WindowEvents() override;
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  PhaseSet Phases() const override { return {Phase::Input}; }
  void RunPhase(Phase phase, const GameTime& time) override;
  /// Handles the events that are waiting; true while the window has the focus.
  bool Pump();
  /// Blocks until the window has the focus again or is closed.
  void WaitForFocus();
  /// True after the window lost the focus and until it gets it back.
  bool Unfocused() const { return unfocused_; }

 private:
  void Handle(const void* event);
  void HandleFinger(const void* event);
  void HandleMouseFinger(const void* event);

  Engine& engine_;
  SdlWindow& window_;
  const bool mouseIsFinger_;
  std::unique_ptr<SdlPads> pads_;
  // SDL's finger ids to the touch controls' finger numbers.
  std::map<std::int64_t, std::int32_t> fingers_;
  bool unfocused_ = false;
  bool pointerLocked_ = false;
};

/// The modules through which a window draws and hears the player.
struct WindowModules {
  Renderer* renderer = nullptr;
  WindowEvents* events = nullptr;
};

/// Sizes the UI to `window`'s drawable area, adds the renderer drawing into it (with the stats
/// line when `stats`) and the WindowEvents pumping it (see there for `mouseIsFinger`); fails
/// with the renderer's one line when its shaders do not build.
Result<WindowModules> AddWindowModules(Engine& engine, SdlWindow& window, bool stats,
                                       bool mouseIsFinger);

}  // namespace engine
