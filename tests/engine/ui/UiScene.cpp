/*
 * Builds the widgets of the UI test fixture and sends its taps; a button from MakeButton reports
 * its clicks through a callback into `clicked`.
 */
#include "UiScene.h"

namespace engine::test {

// The event system is handed to the engine and `events` only refers to it, so `engine` must be
// declared first.
UiScene::UiScene() : events(engine.AddModule(std::make_unique<EventSystem>(engine))) {}

Object& UiScene::Panel(std::string name, glm::vec2 centre, glm::vec2 size, Object* parent) {
  Object& object = engine.CreateObject(std::move(name), parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.size = {size, 0.0f};
  object.GetTransform().SetPosition({centre, 0.0f});
  object.AddComponent<Image>();
  return object;
}

Button& UiScene::MakeButton(std::string name, glm::vec2 centre, glm::vec2 size, Object* parent) {
  Object& object = Panel(name, centre, size, parent);
  auto& button = object.AddComponent<Button>();
  // Panel was given a copy of the name, so it can be moved here.
  button.onClick.Add([this, name = std::move(name)] { clicked.push_back(name); });
  return button;
}

void UiScene::Tap(glm::vec2 at, std::int32_t pointerId) {
  events.PointerDown(pointerId, at);
  events.PointerUp(pointerId, at);
  Frame();
}

}  // namespace engine::test
