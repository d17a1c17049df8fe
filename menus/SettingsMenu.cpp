#include "menus/SettingsMenu.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "engine/store/KeyValueStore.h"
#include "engine/touch/Gamepad.h"
#include "engine/ui/Text.h"
#include "game/GameStore.h"

namespace menus {
namespace {

using engine::touch::Gamepad;
using engine::touch::PadAxis;
using engine::touch::PadButton;
using kit::Action;
using kit::PadControl;

// A stick pushed this far is chosen for walking or looking.
constexpr float kStickChosen = 0.6f;
constexpr float kTriggerChosen = 0.5f;

void SetShown(const engine::Ref<engine::Object>& panel, bool shown) {
  if (engine::Object* object = panel.Get()) {
    object->SetActive(shown);
  }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* shown = text.Get(); shown && shown->text != value) {
    shown->text = value;
  }
}

std::string DesktopCaption(const kit::Bindings& bindings, Action action) {
  std::string caption;
  for (const kit::DesktopControl& control : bindings.Desktop(action)) {
    caption += (caption.empty() ? "" : " / ") + kit::DesktopControlName(control);
  }
  return caption.empty() ? "-" : caption;
}

std::optional<PadControl> PadControlPushed(const Gamepad& pad) {
  for (std::size_t i = 0; i < engine::touch::kPadButtonCount; ++i) {
    if (pad.GetButtonDown(static_cast<PadButton>(i))) {
      return PadControl{PadControl::Kind::Button, static_cast<std::uint8_t>(i)};
    }
  }
  if (pad.Axis(PadAxis::LeftTrigger) >= kTriggerChosen) {
    return PadControl{PadControl::Kind::Trigger, 0};
  }
  if (pad.Axis(PadAxis::RightTrigger) >= kTriggerChosen) {
    return PadControl{PadControl::Kind::Trigger, 1};
  }
  if (glm::length(glm::vec2{pad.Axis(PadAxis::LeftX), pad.Axis(PadAxis::LeftY)}) >= kStickChosen) {
    return PadControl{PadControl::Kind::Stick, 0};
  }
  if (glm::length(glm::vec2{pad.Axis(PadAxis::RightX), pad.Axis(PadAxis::RightY)}) >=
      kStickChosen) {
    return PadControl{PadControl::Kind::Stick, 1};
  }
  return std::nullopt;
}

}  // namespace

void SettingsMenu::Describe(engine::TypeBuilder<SettingsMenu>& type) {
  type.Name("SettingsMenu")
      .Field("optionsPanel", &SettingsMenu::optionsPanel)
      .Field("bindingsPanel", &SettingsMenu::bindingsPanel)
      .Field("message", &SettingsMenu::message)
      .Operation("OptionsOn", &SettingsMenu::OptionsOn)
      .Operation("OptionsBack", &SettingsMenu::OptionsBack)
      .Operation("BindingsOn", &SettingsMenu::BindingsOn)
      .Operation("BindingsBack", &SettingsMenu::BindingsBack)
      .Operation("ResetBindings", &SettingsMenu::ResetBindings);
}

void SettingsMenu::OptionsOn() { SetShown(optionsPanel, true); }

void SettingsMenu::OptionsBack() {
  waiting_.reset();
  SetShown(bindingsPanel, false);
  SetShown(optionsPanel, false);
}

void SettingsMenu::BindingsOn() {
  ShowMessage("");
  SetShown(bindingsPanel, true);
}

void SettingsMenu::BindingsBack() {
  waiting_.reset();
  SetShown(bindingsPanel, false);
}

void SettingsMenu::ResetBindings() {
  waiting_.reset();
  engine::KeyValueStore& store = game::StoreOf(*this);
  kit::Bindings::ResetStored(store);
  static_cast<void>(store.Save());  // a refused commit is logged and kept pending
  ShowMessage("Controls reset");
}

void SettingsMenu::Step(Setting setting, int direction) {
  engine::KeyValueStore& store = game::StoreOf(*this);
  PlayerSettings settings = PlayerSettings::Load(store);
  StepSetting(settings, setting, direction);
  settings.Save(store);
  static_cast<void>(store.Save());
}

void SettingsMenu::ListenForKey(Action action) { Listen(action, false); }

void SettingsMenu::ListenForPad(Action action) { Listen(action, true); }

std::optional<Action> SettingsMenu::Listening() const {
  return waiting_ ? std::optional<Action>(waiting_->action) : std::nullopt;
}

// The press that chose the row (a pad's A, a key) belongs to that frame, not to the binding.
void SettingsMenu::Listen(Action action, bool pad) {
  waiting_ = Wait{action, pad, GetEngine().Time().FrameCount()};
  ShowMessage(std::string(pad ? "Press a pad button, trigger or stick for " : "Press a key for ") +
              std::string(kit::ActionCaption(action)) +
              (pad ? " (Start: keep it)" : " (Escape: keep it)"));
}

void SettingsMenu::TakeKey(const Wait& wait) {
  const auto* keys = GetEngine().Find<engine::Keyboard>();
  if (!keys) {
    return;
  }
  if (keys->GetKeyDown(engine::Key::Escape)) {
    waiting_.reset();
    ShowMessage("");
    return;
  }
  for (std::size_t i = 0; i < engine::kKeyCount; ++i) {
    const auto key = static_cast<engine::Key>(i);
    if (keys->GetKeyDown(key)) {
      kit::Bindings bindings = kit::Bindings::Load(game::StoreOf(*this), GetEngine().GetLog());
      Finish(bindings, bindings.BindDesktop(wait.action, key));
      return;
    }
  }
  // A mouse button reaches the game while the pointer is locked to the view.
  if (const auto* mouse = GetEngine().Find<engine::Mouse>()) {
    for (std::size_t i = 0; i < engine::kMouseButtonCount; ++i) {
      const auto button = static_cast<engine::MouseButton>(i);
      if (mouse->GetButtonDown(button)) {
        kit::Bindings bindings = kit::Bindings::Load(game::StoreOf(*this), GetEngine().GetLog());
        Finish(bindings, bindings.BindDesktop(wait.action, button));
        return;
      }
    }
  }
}

void SettingsMenu::TakePad(const Wait& wait) {
  const auto* pad = GetEngine().Find<Gamepad>();
  if (!pad || !pad->Connected()) {
    return;
  }
  if (pad->GetButtonDown(PadButton::Start)) {
    waiting_.reset();
    ShowMessage("");
    return;
  }
  if (const std::optional<PadControl> pushed = PadControlPushed(*pad)) {
    kit::Bindings bindings = kit::Bindings::Load(game::StoreOf(*this), GetEngine().GetLog());
    Finish(bindings, bindings.BindPad(wait.action, *pushed));
  }
}

void SettingsMenu::Finish(const kit::Bindings& bindings, const engine::Result<void>& bound) {
  waiting_.reset();
  if (!bound) {
    ShowMessage(bound.Error());
    return;
  }
  engine::KeyValueStore& store = game::StoreOf(*this);
  bindings.Save(store);
  static_cast<void>(store.Save());
  ShowMessage("");
}

void SettingsMenu::ShowMessage(const std::string& text) { SetText(message, text); }

void SettingsMenu::Refresh() {
  engine::KeyValueStore& store = game::StoreOf(*this);
  const PlayerSettings settings = PlayerSettings::Load(store);
  for (std::size_t i = 0; i < values.size() && i < kSettingCount; ++i) {
    SetText(values[i], SettingValueText(settings, static_cast<Setting>(i)));
  }
  const kit::Bindings bindings = kit::Bindings::Load(store, GetEngine().GetLog());
  for (std::size_t i = 0; i < kit::kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    const bool waitingHere = waiting_ && waiting_->action == action;
    if (i < desktopCaptions.size()) {
      SetText(desktopCaptions[i],
              waitingHere && !waiting_->pad ? "..." : DesktopCaption(bindings, action));
    }
    if (i < padCaptions.size()) {
      const std::optional<PadControl> pad = bindings.Pad(action);
      SetText(padCaptions[i], waitingHere && waiting_->pad
                                  ? "..."
                                  : (pad ? kit::PadControlName(*pad) : std::string("-")));
    }
  }
}

void SettingsMenu::Update() {
  if (waiting_ && waiting_->sinceFrame != GetEngine().Time().FrameCount()) {
    const Wait wait = *waiting_;
    wait.pad ? TakePad(wait) : TakeKey(wait);
  }
  // The pages read the store only while one of them is up.
  const engine::Object* options = optionsPanel.Get();
  if (options && options->ActiveInHierarchy()) {
    Refresh();
  }
}

}  // namespace menus
