#include "scenes/MovableControls.h"

#include <array>
#include <cstddef>
#include <string>

#include "controls/ControlComponents.h"
#include "controls/LayoutReset.h"
#include "engine/core/Engine.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchLook.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Image.h"
#include "game/StoreKeys.h"
#include "kit/TouchInput.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

struct ControlPlace {
  const char* caption;
  glm::vec2 size;
  glm::vec2 position;  // the centre, in pixels of the 1280 x 720 reference screen
};

constexpr float kReferenceWidth = 1280.0f;

// Controls on the right half keep to the bottom-right corner and the others to the bottom-left,
// so on a wide screen they stay under the thumbs rather than drift to the middle.
ui::Placement PlaceOf(const ControlPlace& place) {
  if (place.position.x > kReferenceWidth * 0.5f) {
    return {place.size, {1.0f, 0.0f}, place.position - glm::vec2(kReferenceWidth, 0.0f)};
  }
  return {place.size, {0.0f, 0.0f}, place.position};
}

// In the order of game::keys::kControlButtons: fire, zoom, weapon change, pick-up, drop, jump,
// movement stick, reload, run, crouch, grenade.
constexpr std::array<ControlPlace, game::keys::kControlButtons.size()> kPlaces = {{
    {"Fire", {130.0f, 130.0f}, {1150.0f, 170.0f}},
    {"Zoom", {90.0f, 90.0f}, {1010.0f, 290.0f}},
    {"Swap", {90.0f, 90.0f}, {1180.0f, 330.0f}},
    {"Pick up", {90.0f, 90.0f}, {880.0f, 380.0f}},
    {"Drop", {90.0f, 90.0f}, {880.0f, 270.0f}},
    {"Jump", {100.0f, 100.0f}, {990.0f, 100.0f}},
    {"Move", {220.0f, 220.0f}, {170.0f, 170.0f}},
    {"Reload", {90.0f, 90.0f}, {1180.0f, 450.0f}},
    {"Run", {90.0f, 90.0f}, {370.0f, 100.0f}},
    {"Crouch", {90.0f, 90.0f}, {850.0f, 100.0f}},
    {"Grenade", {100.0f, 100.0f}, {1060.0f, 440.0f}},
}};

constexpr std::size_t kMovement = 6;

engine::Object& AddControl(engine::Engine& engine, engine::Object& parent, std::size_t index) {
  const ControlPlace& place = kPlaces[index];
  engine::Image& face = ui::AddPanel(engine, std::string(game::keys::kControlButtons[index].name),
                                     &parent, PlaceOf(place), ui::Look::Control);
  ui::AddLabel(engine, "Caption", &face.GetObject(), {place.size, {0.5f, 0.5f}, {0.0f, 0.0f}},
               place.caption, ui::Type::Small);
  return face.GetObject();
}

// The stick's thumb, under the finger that steers; it lets touches through to the stick.
void AddKnob(engine::Engine& engine, engine::Object& stick, engine::touch::TouchStick& steer) {
  engine::Image& knob =
      ui::AddPanel(engine, "Knob", &stick, {{80.0f, 80.0f}, {0.5f, 0.5f}, {}}, ui::Look::Knob);
  knob.raycastTarget = false;
  steer.knob = knob.GetObject();
}

void Wire(kit::TouchInput& input, std::size_t index, engine::touch::TouchButton& button) {
  engine::Ref<engine::touch::TouchButton>* const slots[] = {
      &input.Fire, &input.Zoom,   &input.GunChange, nullptr,       nullptr,       &input.Jump,
      nullptr,     &input.Reload, &input.Run,       &input.Crouch, &input.Gernade};
  if (engine::Ref<engine::touch::TouchButton>* slot = slots[index]) {
    *slot = button;
  }
}

}  // namespace

engine::Object& AddPlayControls(engine::Engine& engine, engine::Object& parent,
                                kit::TouchInput& input) {
  engine::Object& group = ui::AddGroup(engine, "TouchControls", &parent, ui::kFill);
  // Drawn first, so every other widget of the screen, and each control, lies above the free
  // screen.
  group.SetSiblingIndex(0);
  engine::Image& free = ui::AddPanel(engine, "TouchLook", &group, ui::kFill, ui::Look::TouchArea);
  input.look = free.GetObject().AddComponent<engine::touch::TouchLook>();
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    engine::Object& control = AddControl(engine, group, i);
    controls::AddDropComponent(control, i);
    if (i == kMovement) {
      auto& stick = control.AddComponent<engine::touch::TouchStick>();
      AddKnob(engine, control, stick);
      input.Movement = stick;
    } else {
      // Pick-up and drop are shown and held like the others; the hunt has no weapons lying
      // about for them to act on.
      Wire(input, i, control.AddComponent<engine::touch::TouchButton>());
    }
  }
  if (auto* touches = engine.Find<engine::touch::TouchControls>()) {
    touches->ShowWith(group);
  }
  return group;
}

void AddControlCopies(engine::Engine& engine, engine::Object& panel) {
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    controls::AddDragComponent(AddControl(engine, panel, i), i);
  }
  auto& reset = panel.AddComponent<controls::LayoutReset>();
  ui::AddButton(engine, &panel, {{200.0f, 64.0f}, {0.5f, 1.0f}, {-120.0f, -190.0f}}, "Reset", reset,
                &controls::LayoutReset::ResetLayout);
}

}  // namespace scenes
