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
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"
#include "kit/TouchInput.h"
#include "scenes/ui/PressedLook.h"
#include "scenes/ui/Widgets.h"

namespace scenes {
namespace {

struct ControlPlace {
  const char* caption;  // empty where the glyph says it all
  const char* glyph;    // empty for the stick
  float size;           // across, in reference pixels
  bool right;           // under the right thumb, else the left
  glm::vec2 centre;     // from the bottom corner on that side, in reference pixels
};

// Fire sits largest nearest the right thumb, with the controls used most (crouch, reload, zoom,
// jump) in an arc round it and grenade and swap in a second arc beyond; nothing reaches up to
// the minimap or in to the middle, where the crosshair and the tallies are, and mirrored for
// the left hand the cluster stays under the offers and Auto-fire down the left (the shortest
// safe area, a notched phone's, leaves about 690 reference pixels of height). Run sits above
// the movement stick under the left thumb, and pick-up and drop, seldom of use, above it. The sizes
// keep a control at least a thumb's width (about 9 mm) on the smallest phone screen. In the order
// of game::keys::kControlButtons: fire, zoom, weapon change, pick-up, drop, jump, movement stick,
// reload, run, crouch, grenade.
constexpr std::array<ControlPlace, game::keys::kControlButtons.size()> kPlaces = {{
    {"Fire", "FireGlyph", 160.0f, true, {-135.0f, 150.0f}},
    {"Zoom", "ZoomGlyph", 92.0f, true, {-214.0f, 334.0f}},
    {"Swap", "SwapGlyph", 92.0f, true, {-400.0f, 345.0f}},
    {"Pick up", "PickUpGlyph", 92.0f, false, {360.0f, 405.0f}},
    {"Drop", "DropGlyph", 92.0f, false, {268.0f, 405.0f}},
    {"Jump", "JumpGlyph", 92.0f, true, {-95.0f, 280.0f}},
    {"Move", "", 240.0f, false, {190.0f, 170.0f}},
    {"Reload", "ReloadGlyph", 92.0f, true, {-300.0f, 240.0f}},
    {"Run", "RunGlyph", 92.0f, false, {360.0f, 310.0f}},
    {"Crouch", "CrouchGlyph", 92.0f, true, {-300.0f, 80.0f}},
    {"", "GrenadeGlyph", 92.0f, true, {-420.0f, 250.0f}},
}};

constexpr std::size_t kMovement = 6;
constexpr std::size_t kPickUp = 3;
constexpr std::size_t kDrop = 4;
// Held, the knob follows the finger; at rest it sits in the middle of the stick.
constexpr float kKnobShare = 0.42f;

ui::Placement PlaceOf(const ControlPlace& place) {
  return {glm::vec2(place.size), {place.right ? 1.0f : 0.0f, 0.0f}, place.centre};
}

// The face, its glyph above a short caption (or the glyph alone, larger), and for the stick its
// caption low in the base, under the knob's reach at rest.
engine::Object& AddControl(engine::Engine& engine, engine::Object& parent, std::size_t index,
                           ui::Look look) {
  const ControlPlace& place = kPlaces[index];
  const float size = place.size;
  const bool stick = index == kMovement;
  engine::Image& face = ui::AddPanel(engine, std::string(game::keys::kControlButtons[index].name),
                                     &parent, PlaceOf(place), stick ? ui::Look::Stick : look);
  const bool captioned = place.caption[0] != '\0';
  if (!stick) {
    const float glyph = size * (captioned ? 0.46f : 0.62f);
    ui::AddIcon(engine, "Glyph", &face.GetObject(),
                {glm::vec2(glyph), {0.5f, 0.5f}, {0.0f, captioned ? size * 0.14f : 0.0f}},
                place.glyph);
  }
  if (captioned) {
    const glm::vec2 box = stick ? glm::vec2(size * 0.42f, 28.0f) : glm::vec2(size * 0.9f, 28.0f);
    const float below = -size * 0.3f;
    ui::AddLabel(engine, "Caption", &face.GetObject(), {box, {0.5f, 0.5f}, {0.0f, below}},
                 place.caption, ui::Type::Small);
  }
  // A dimmed face fades what it carries with it.
  if (look == ui::Look::Dimmed) {
    const float faded = ui::ThemeOf(engine).Of(look).colour.a;
    for (engine::Object* child : face.GetObject().Children()) {
      if (auto* glyph = child->GetComponent<engine::Image>()) {
        glyph->alpha *= faded;
      }
      if (auto* caption = child->GetComponent<engine::Text>()) {
        caption->alpha *= faded;
      }
    }
  }
  return face.GetObject();
}

// The stick's thumb, under the finger that steers; it lets touches through to the stick.
engine::Object& AddKnob(engine::Engine& engine, engine::Object& stick) {
  const float side = kPlaces[kMovement].size * kKnobShare;
  engine::Image& knob =
      ui::AddPanel(engine, "Knob", &stick, {glm::vec2(side), {0.5f, 0.5f}, {}}, ui::Look::Knob);
  knob.raycastTarget = false;
  return knob.GetObject();
}

// Its face takes the pressed look while a finger holds it.
void ShowPressed(engine::Object& control, engine::touch::TouchButton& button) {
  const ui::Theme& theme = ui::ThemeOf(control.GetEngine());
  auto& look = control.AddComponent<ui::PressedLook>();
  look.button = button;
  look.face = *control.GetComponent<engine::Image>();
  look.normal = theme.Of(ui::Look::Control).sprite;
  look.pressed = theme.Of(ui::Look::Pressed).sprite;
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
    // The hunt has no weapons lying about to pick up or drop: those two stay dimmed, though
    // held like the others (a finger on them does not turn the view) and movable.
    const bool idle = i == kPickUp || i == kDrop;
    engine::Object& control =
        AddControl(engine, group, i, idle ? ui::Look::Dimmed : ui::Look::Control);
    controls::AddDropComponent(control, i);
    if (i == kMovement) {
      auto& stick = control.AddComponent<engine::touch::TouchStick>();
      stick.knob = AddKnob(engine, control);
      input.Movement = stick;
    } else {
      auto& button = control.AddComponent<engine::touch::TouchButton>();
      Wire(input, i, button);
      if (!idle) {
        ShowPressed(control, button);
      }
    }
  }
  if (auto* touches = engine.Find<engine::touch::TouchControls>()) {
    touches->ShowWith(group);
  }
  return group;
}

void AddControlCopies(engine::Engine& engine, engine::Object& panel) {
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    engine::Object& copy = AddControl(engine, panel, i, ui::Look::Control);
    controls::AddDragComponent(copy, i);
    if (i == kMovement) {
      AddKnob(engine, copy);
    }
  }
  auto& reset = panel.AddComponent<controls::LayoutReset>();
  ui::AddButton(engine, &panel, {{200.0f, 64.0f}, {0.5f, 1.0f}, {-120.0f, -190.0f}}, "Reset", reset,
                &controls::LayoutReset::ResetLayout);
}

}  // namespace scenes
