#pragma once
// A small screen of widgets on a bare engine with an event system, for the UI tests.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::test {

class UiScene : public ::testing::Test {
 protected:
  UiScene();

  // An object with a RectTransform of `size` centred at `centre` and an Image.
  Object& Panel(std::string name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr);
  // A Panel with a Button that records its name in `clicked` when clicked.
  Button& MakeButton(std::string name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr);
  // Pointer down and up at one point in the same frame.
  void Tap(glm::vec2 at, std::int32_t pointerId = kMousePointer);
  void Frame() { engine.Step(1.0 / 60.0); }

  Engine engine;
  EventSystem& events;
  std::vector<std::string> clicked;
};

}  // namespace engine::test
