/*
 * Builds widgets in layers, each on top of the one before: AddGroup creates the object and its
 * rect, AddPanel and AddLabel add an image or a text to it, and detail::AddButton combines a
 * panel, a caption and a click handler. The typed AddButton templates in the header end up here,
 * after DeclaredName has given them the button's name.
 */
#include "scenes/ui/Widgets.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes::ui {

engine::Object& AddGroup(engine::Engine& engine, std::string name, engine::Object* parent,
                         const Placement& placement) {
  engine::Object& object = engine.CreateObject(std::move(name), parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  if (placement.fill) {
    // Anchors on opposite corners with zero offsets make the rect follow its parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  } else {
    // Both anchors are the same point, so the size stays fixed and the offsets are the two
    // corners. A 200 x 64 widget at offset (-120, -190) runs from (-220, -222) to (-20, -158)
    // relative to its anchor.
    const glm::vec2 half = placement.size * 0.5f;
    rect.SetAnchors(placement.anchor, placement.anchor, placement.offset - half,
                    placement.offset + half);
  }
  return object;
}

engine::Image& AddPanel(engine::Engine& engine, std::string name, engine::Object* parent,
                        const Placement& placement, glm::vec3 colour, float alpha) {
  auto& image = AddGroup(engine, std::move(name), parent, placement).AddComponent<engine::Image>();
  image.color = colour;
  image.alpha = alpha;
  return image;
}

engine::Text& AddLabel(engine::Engine& engine, std::string name, engine::Object* parent,
                       const Placement& placement, std::string text, int fontSize) {
  auto& label = AddGroup(engine, std::move(name), parent, placement).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = colours::kCaption;
  return label;
}

namespace detail {

engine::Button& AddButton(engine::Engine& engine, std::string name, engine::Object* parent,
                          const Placement& placement, std::string caption,
                          std::function<void()> onClick) {
  engine::Image& face =
      AddPanel(engine, std::move(name), parent, placement, colours::kButton, 1.0f);
  engine::Object& object = face.GetObject();
  // Fills the face so that the caption keeps to the button's size. Labels let pointers through, so
  // the click lands on the face.
  AddLabel(engine, "Caption", &object, kFill, std::move(caption), 26);
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.Add(std::move(onClick));
  return button;
}

std::string DeclaredName(const engine::OperationInfo* operation, const std::string& typeName) {
  TG_ASSERT(operation, "a bound button's handler is declared in " + typeName + "'s Describe");
  // Where the check above does not stop the program, the button falls back to the type's name and
  // the null pointer is not read.
  return operation ? operation->name : typeName;
}

}  // namespace detail

}  // namespace scenes::ui
