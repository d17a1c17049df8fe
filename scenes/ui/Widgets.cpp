#include "scenes/ui/Widgets.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ui/TabLook.h"

namespace scenes::ui {
const Theme& ThemeOf(engine::Engine& engine) { return engine.Get<ThemeModule>().Get(); }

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

void Paint(engine::Image& image, const Surface& surface) {
  image.color = glm::vec3(surface.colour);
  image.alpha = surface.colour.a;
  image.sprite = surface.sprite;
  image.border = surface.border;
  image.borderScale = surface.borderScale;
}

engine::Image& AddPanel(engine::Engine& engine, std::string name, engine::Object* parent,
                        const Placement& placement, Look look) {
  auto& image = AddGroup(engine, std::move(name), parent, placement).AddComponent<engine::Image>();
  Paint(image, ThemeOf(engine).Of(look));
  return image;
}

engine::Text& AddLabel(engine::Engine& engine, std::string name, engine::Object* parent,
                       const Placement& placement, std::string text, Type type) {
  const Theme& theme = ThemeOf(engine);
  auto& label = AddGroup(engine, std::move(name), parent, placement).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = theme.SizeOf(type);
  label.color = glm::vec3(theme.text);
  label.alpha = theme.text.a;
  label.shadow = theme.textShadow;
  return label;
}

engine::Image& AddIcon(engine::Engine& engine, std::string name, engine::Object* parent,
                       const Placement& placement, std::string sprite) {
  engine::Image& icon = AddPanel(engine, std::move(name), parent, placement, Look::Icon);
  icon.sprite = std::move(sprite);
  icon.raycastTarget = false;
  return icon;
}

void AddButtonIcon(engine::Button& button, std::string sprite, glm::vec2 size) {
  engine::Object& face = button.GetObject();
  engine::Engine& engine = face.GetEngine();
  const float padding = ThemeOf(engine).padding;
  AddIcon(engine, "Icon", &face, {size, {0.0f, 0.5f}, {padding + size.x * 0.5f, 0.0f}},
          std::move(sprite));
  for (engine::Object* child : face.Children()) {
    if (child->Name() == "Caption") {
      child->GetComponent<engine::RectTransform>()->SetAnchors(
          {0.0f, 0.0f}, {1.0f, 1.0f}, {padding + size.x, 0.0f}, {-padding, 0.0f});
    }
  }
}

void MakeTab(engine::Button& button, engine::Object& page) {
  engine::Object& object = button.GetObject();
  const Theme& theme = ThemeOf(object.GetEngine());
  auto& look = object.AddComponent<TabLook>();
  look.page = page;
  look.face = *object.GetComponent<engine::Image>();
  look.normal = theme.tab;
  look.selected = theme.selectedTab;
  look.Update();
  // Tabs are smaller than the buttons of a page: their captions read in the small size.
  for (engine::Object* child : object.Children()) {
    if (auto* caption = child->GetComponent<engine::Text>();
        caption && child->Name() == "Caption") {
      caption->fontSize = theme.SizeOf(Type::Small);
    }
  }
}

namespace detail {

engine::Button& AddButton(engine::Engine& engine, std::string name, engine::Object* parent,
                          const Placement& placement, std::string caption,
                          std::function<void()> onClick) {
  const Theme& theme = ThemeOf(engine);
  auto& face = AddGroup(engine, std::move(name), parent, placement).AddComponent<engine::Image>();
  Paint(face, theme.button);
  engine::Object& object = face.GetObject();
  engine::Text& label =
      AddLabel(engine, "Caption", &object, kFill, std::move(caption), Type::Button);
  label.color = glm::vec3(theme.buttonText);
  label.alpha = theme.buttonText.a;
  label.shadow = 0.0f;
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
