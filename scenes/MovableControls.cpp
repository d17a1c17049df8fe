#include "scenes/MovableControls.h"

#include <array>
#include <cstddef>
#include <string>

#include "controls/ControlComponents.h"
#include "controls/LayoutReset.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/StoreKeys.h"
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

engine::Object& AddControl(engine::Engine& engine, engine::Object& parent, std::size_t index,
                           bool touchable) {
  const ControlPlace& place = kPlaces[index];
  engine::Image& face = ui::AddPanel(engine, std::string(game::keys::kControlButtons[index].name),
                                     &parent, PlaceOf(place), ui::colours::kButton, 0.6f);
  face.raycastTarget = touchable;
  ui::AddLabel(engine, "Caption", &face.GetObject(), {place.size, {0.5f, 0.5f}, {0.0f, 0.0f}},
               place.caption, 22);
  return face.GetObject();
}

}  // namespace

void AddPlayControls(engine::Engine& engine, engine::Object& parent) {
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    // The first-person kit reads these controls; until it does they only show where they sit.
    controls::AddDropComponent(AddControl(engine, parent, i, false), i);
  }
}

void AddControlCopies(engine::Engine& engine, engine::Object& panel) {
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    controls::AddDragComponent(AddControl(engine, panel, i, true), i);
  }
  auto& reset = panel.AddComponent<controls::LayoutReset>();
  ui::AddButton(engine, &panel, {{200.0f, 64.0f}, {0.5f, 1.0f}, {-120.0f, -190.0f}}, "Reset", reset,
                &controls::LayoutReset::ResetLayout);
}

}  // namespace scenes
