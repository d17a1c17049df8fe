#include "WindowedGame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/host/ObjectFinder.h"
#include "engine/host/ScriptLine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "kit/PlayerCommands.h"
#include "scenes/Scenes.h"

namespace scenes::test {

void WindowedGame::OpenWindow(const std::string& title, glm::ivec2 size,
                              engine::GlContext context) {
  engine::Result<std::unique_ptr<engine::SdlWindow>> window =
      engine::SdlWindow::Open(title, size, context);
  ASSERT_TRUE(window) << window.Error() << " (the test runs under Xvfb when there is no display)";
  window_ = std::move(*window);
  engine::Engine& engine = game_.Engine();
  engine.Get<engine::EventSystem>().SetScreenSize(glm::vec2(size));
  engine::Result<std::unique_ptr<engine::Renderer>> renderer =
      engine::Renderer::Create(engine, size, nullptr);
  ASSERT_TRUE(renderer) << renderer.Error();
  renderer_ = &engine.AddModule(std::move(*renderer));
  ASSERT_TRUE(RegisterAll(engine));
}

engine::Object& WindowedGame::Find(const std::string& path) {
  engine::Result<engine::Object*> found =
      engine::FindObject(game_.Engine(), path, engine::Scope::Active);
  if (!found) {
    ADD_FAILURE() << found.Error();
    throw std::runtime_error(found.Error());
  }
  return **found;
}

void WindowedGame::Click(const std::string& path) {
  Find(path).GetComponent<engine::Button>()->Click();
  game_.Frames(2);
}

engine::Picture WindowedGame::ShootAs(const std::string& file) {
  engine::Picture picture = renderer_->ReadFrame();
  EXPECT_TRUE(engine::WritePng(file, picture));
  return picture;
}

void WindowedGame::Command(const std::string& text) {
  engine::ScriptLine line(text);
  const auto word = line.Next();
  if (!word) {
    ADD_FAILURE() << "an empty command";
    return;
  }
  const std::string name(*word);
  const engine::Result<void> done = kit::PlayerCommands().at(name)(game_.Engine(), line);
  ASSERT_TRUE(done) << text << ": " << done.Error();
}

}  // namespace scenes::test
