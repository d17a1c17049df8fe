#pragma once
// The game drawn by the real renderer in a window (under Xvfb on a machine without a display),
// for the tests that look at its pictures: the window, the game's engine with the renderer and
// every scene, and the steps those tests take on it. A fixture derives from it and from its
// GoogleTest base, and opens the window in its SetUp.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "GameTestEngine.h"
#include "engine/host/SdlWindow.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

namespace engine {
class Object;
}

namespace scenes::test {

class WindowedGame {
 protected:
  /// Opens a window of `size` pixels drawn through `context` and puts the renderer and the
  /// scenes on the game's engine; a failure is a fatal test failure (ASSERT_NO_FATAL_FAILURE).
  void OpenWindow(const std::string& title, glm::ivec2 size,
                  engine::GlContext context = engine::GlContext::Core33);

  /// The active object at `path`; a test failure when there is none.
  engine::Object& Find(const std::string& path);
  /// Clicks the button at `path` and lets two frames pass.
  void Click(const std::string& path);
  /// The frame as drawn, also written to `file` (next to the test binary) for a person to see.
  engine::Picture ShootAs(const std::string& file);
  /// Runs one of the player's script commands ("teleport Level1/Cow 5").
  void Command(const std::string& text);

  // The window (and its GL context) outlives the engine, whose renderer frees GL objects.
  std::unique_ptr<engine::SdlWindow> window_;
  game::test::GameTestEngine game_;
  engine::Renderer* renderer_ = nullptr;
};

}  // namespace scenes::test
