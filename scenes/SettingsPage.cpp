#include "scenes/SettingsPage.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/Bindings.h"
#include "menus/PlayerSettings.h"
#include "menus/SettingsMenu.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

using ui::Placement;

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr std::size_t kSettingsPerColumn = 7;
// Two columns of rows, the first one the longer.
constexpr std::size_t kActionsPerColumn = (kit::kActionCount + 1) / 2;

engine::Object& Page(engine::Engine& engine, const std::string& name, engine::Object& canvas,
                     const std::string& heading) {
  engine::Object& panel =
      ui::AddPanel(engine, name, &canvas, ui::kFill, ui::Look::Page).GetObject();
  ui::AddLabel(engine, "Heading", &panel, {{800.0f, 70.0f}, kTop, {0.0f, -50.0f}}, heading,
               ui::Type::Heading);
  panel.SetActive(false);
  return panel;
}

// A binding's caption, in a size that fits the longest names.
engine::Text& CaptionOf(engine::Button& button) {
  engine::Text& caption = *button.GetObject().GetComponentsInChildren<engine::Text>(true).front();
  caption.fontSize = 20;
  return caption;
}

void AddSettingRows(engine::Engine& engine, engine::Object& page, menus::SettingsMenu& menu) {
  for (std::size_t i = 0; i < menus::kSettingCount; ++i) {
    const auto setting = static_cast<menus::Setting>(i);
    const std::string key(menus::SettingKey(setting));
    const float column = i < kSettingsPerColumn ? -300.0f : 300.0f;
    const float y = 200.0f - 58.0f * static_cast<float>(i % kSettingsPerColumn);
    ui::AddLabel(engine, key + "Caption", &page, {{270.0f, 44.0f}, kMiddle, {column - 135.0f, y}},
                 std::string(menus::SettingCaption(setting)), ui::Type::Small);
    ui::detail::AddButton(engine, key + "Down", &page,
                          {{50.0f, 44.0f}, kMiddle, {column + 40.0f, y}}, "-",
                          [live = engine::Ref(menu), setting] {
                            if (menus::SettingsMenu* m = live.Get()) {
                              m->Step(setting, -1);
                            }
                          });
    menu.values.emplace_back(ui::AddLabel(engine, key + "Value", &page,
                                          {{150.0f, 44.0f}, kMiddle, {column + 140.0f, y}}, "",
                                          ui::Type::Small));
    ui::detail::AddButton(engine, key + "Up", &page,
                          {{50.0f, 44.0f}, kMiddle, {column + 240.0f, y}}, "+",
                          [live = engine::Ref(menu), setting] {
                            if (menus::SettingsMenu* m = live.Get()) {
                              m->Step(setting, 1);
                            }
                          });
  }
}

void AddBindingRows(engine::Engine& engine, engine::Object& page, menus::SettingsMenu& menu) {
  for (std::size_t i = 0; i < kit::kActionCount; ++i) {
    const auto action = static_cast<kit::Action>(i);
    const std::string name(kit::ActionName(action));
    const float column = i < kActionsPerColumn ? -320.0f : 320.0f;
    const float y = 240.0f - 42.0f * static_cast<float>(i % kActionsPerColumn);
    ui::AddLabel(engine, name + "Caption", &page, {{220.0f, 40.0f}, kMiddle, {column - 180.0f, y}},
                 std::string(kit::ActionCaption(action)), ui::Type::Small);
    engine::Button& key = ui::detail::AddButton(engine, "BindKey" + name, &page,
                                                {{170.0f, 40.0f}, kMiddle, {column + 20.0f, y}}, "",
                                                [live = engine::Ref(menu), action] {
                                                  if (menus::SettingsMenu* m = live.Get()) {
                                                    m->ListenForKey(action);
                                                  }
                                                });
    menu.desktopCaptions.emplace_back(CaptionOf(key));
    engine::Button& pad = ui::detail::AddButton(engine, "BindPad" + name, &page,
                                                {{170.0f, 40.0f}, kMiddle, {column + 200.0f, y}},
                                                "", [live = engine::Ref(menu), action] {
                                                  if (menus::SettingsMenu* m = live.Get()) {
                                                    m->ListenForPad(action);
                                                  }
                                                });
    menu.padCaptions.emplace_back(CaptionOf(pad));
  }
}

}  // namespace

menus::SettingsMenu& AddSettingsPage(engine::Engine& engine, engine::Object& canvas) {
  auto& menu = canvas.AddComponent<menus::SettingsMenu>();
  engine::Object& options = Page(engine, "OptionsPanel", canvas, "Options");
  menu.optionsPanel = options;
  AddSettingRows(engine, options, menu);
  ui::AddButton(engine, &options, {{220.0f, 60.0f}, kMiddle, {-130.0f, -260.0f}}, "Controls", menu,
                &menus::SettingsMenu::BindingsOn);
  ui::AddButton(engine, &options, {{220.0f, 60.0f}, kMiddle, {130.0f, -260.0f}}, "Back", menu,
                &menus::SettingsMenu::OptionsBack);

  engine::Object& bindings = Page(engine, "BindingsPanel", canvas, "Controls");
  menu.bindingsPanel = bindings;
  for (const float column : {-320.0f, 320.0f}) {
    ui::AddLabel(engine, "KeysCaption", &bindings,
                 {{170.0f, 36.0f}, kMiddle, {column + 20.0f, 285.0f}}, "Keyboard", ui::Type::Small);
    ui::AddLabel(engine, "PadCaption", &bindings,
                 {{170.0f, 36.0f}, kMiddle, {column + 200.0f, 285.0f}}, "Gamepad", ui::Type::Small);
  }
  AddBindingRows(engine, bindings, menu);
  menu.message = ui::AddLabel(engine, "BindingsMessage", &bindings,
                              {{1000.0f, 40.0f}, kMiddle, {0.0f, -225.0f}}, "", ui::Type::Small);
  ui::AddButton(engine, &bindings, {{220.0f, 60.0f}, kMiddle, {-130.0f, -290.0f}}, "Reset", menu,
                &menus::SettingsMenu::ResetBindings);
  ui::AddButton(engine, &bindings, {{220.0f, 60.0f}, kMiddle, {130.0f, -290.0f}}, "Back", menu,
                &menus::SettingsMenu::BindingsBack);
  return menu;
}

}  // namespace scenes
