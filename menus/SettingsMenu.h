#pragma once
/// The settings page of the main menu and the pause menu: each setting stepped up and down and
/// stored at once, and the controls page, where each action takes the next key or pad control
/// pressed, refusing one another action has, with a reset to the defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/Bindings.h"
#include "menus/PlayerSettings.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace menus {

class SettingsMenu : public engine::Behaviour<SettingsMenu> {
 public:
  engine::Ref<engine::Object> optionsPanel;
  engine::Ref<engine::Object> bindingsPanel;
  /// Why the last rebinding was refused, or what the page waits for.
  engine::Ref<engine::Text> message;
  /// One per Setting: the value shown on its row.
  std::vector<engine::Ref<engine::Text>> values;
  /// One per kit::Action: the captions of its key and pad buttons.
  std::vector<engine::Ref<engine::Text>> desktopCaptions;
  std::vector<engine::Ref<engine::Text>> padCaptions;

  static void Describe(engine::TypeBuilder<SettingsMenu>& type);

  void OptionsOn();
  void OptionsBack();
  void BindingsOn();
  void BindingsBack();
  /// Every binding back to the game's defaults.
  void ResetBindings();
  /// One step of `setting` up (`direction` > 0) or down, stored at once.
  void Step(Setting setting, int direction);
  /// The next key pressed (Escape: none, the binding stays) becomes `action`'s.
  void ListenForKey(kit::Action action);
  /// The next pad button, trigger or stick pushed (Start: none) becomes `action`'s.
  void ListenForPad(kit::Action action);
  /// The action waiting for a control, if any.
  std::optional<kit::Action> Listening() const;

  void Update() override;

 private:
  struct Wait {
    kit::Action action;
    bool pad;
    std::uint64_t sinceFrame;
  };

  void Listen(kit::Action action, bool pad);
  void TakeKey(const Wait& wait);
  void TakePad(const Wait& wait);
  void Finish(const kit::Bindings& bindings, const engine::Result<void>& bound);
  void ShowMessage(const std::string& text);
  void Refresh();

  std::optional<Wait> waiting_;
};

}  // namespace menus
