#pragma once
/// The windowed host: the game in an SDL2 window drawn by the renderer, on the real clock.

#include <filesystem>
#include <optional>
#include <ostream>

#include <glm/vec2.hpp>

#include "engine/host/HeadlessHost.h"
#include "engine/host/SdlWindow.h"

namespace engine {

/// What a windowed run adds to the run options.
struct WindowOptions {
  /// Size of the window's drawable area, pixels, both > 0.
  glm::ivec2 size{1280, 720};
  /// Writes the last frame here as a PNG when the run ends.
  std::optional<std::filesystem::path> screenshot;
  /// Shows frame time, draw calls and triangles in the top-left corner.
  bool stats = false;
  /// The OpenGL the window asks for.
  GlContext context = GlContext::Core33;
  /// The mouse plays as one finger on a touch screen, to try the touch controls on a desktop.
  bool touch = false;
};

/// Frames of the real clock are clamped to this many seconds, so a stall (a breakpoint, a
/// dragged window) does not throw the game forward.
inline constexpr double kLongestFrameSeconds = 0.1;

/// Runs the game in a window, as RunHeadless does otherwise: without a script, frames take the
/// real clock's time (clamped) until `options.seconds` have passed (run.seconds < 0: until the
/// window closes); a script steps `options.stepSeconds` a frame, so that the same seed, script
/// and size give the same pictures, and may take `screenshot FILE`s. Losing the focus suspends
/// the game (the store commits) and waits; closing the window quits. Returns nullopt, with
/// `whyNot` set to one line, when no window can be opened (no display): nothing has run then.
/// In the browser build the canvas is the window, and a canvas without WebGL 2 fails the run
/// with that line on `err` instead (the page shows it).
std::optional<int> RunWindowed(const Game& game, const HeadlessOptions& options,
                               const WindowOptions& window, std::ostream& out, std::ostream& err,
                               std::string& whyNot);

}  // namespace engine
