#include "scenes/ui/Widgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes::ui {

engine::Object& Group(engine::Engine& engine, std::string name, engine::Object* parent,
                      const Placement& placement) {
  engine::Object& object = engine.CreateObject(std::move(name), parent);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.size = {placement.size, 0.0f};
  rect.Place(placement.anchor, placement.offset);
  return object;
}

engine::ui::Image& Panel(engine::Engine& engine, std::string name, engine::Object* parent,
                         const Placement& placement, glm::vec3 colour, float alpha) {
  auto& image = Group(engine, std::move(name), parent, placement).AddComponent<engine::ui::Image>();
  image.color = colour;
  image.alpha = alpha;
  return image;
}

engine::ui::Text& Label(engine::Engine& engine, std::string name, engine::Object* parent,
                        const Placement& placement, std::string text, int fontSize) {
  auto& label = Group(engine, std::move(name), parent, placement).AddComponent<engine::ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = colours::kCaption;
  return label;
}

engine::ui::Button& Button(engine::Engine& engine, std::string name, engine::Object* parent,
                           const Placement& placement, std::string caption,
                           std::function<void()> onClick) {
  engine::ui::Image& face =
      Panel(engine, std::move(name), parent, placement, colours::kButton, 1.0f);
  engine::Object& object = face.GetObject();
  Label(engine, "Caption", &object, {placement.size, {0.5f, 0.5f}, {0.0f, 0.0f}},
        std::move(caption), 26);
  auto& button = object.AddComponent<engine::ui::Button>();
  button.onClick.Add(std::move(onClick));
  return button;
}

}  // namespace scenes::ui
