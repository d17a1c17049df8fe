#include "engine/touch/TouchControls.h"

#include <algorithm>
#include <array>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "engine/touch/Gamepad.h"
#include "engine/ui/EventSystem.h"

namespace engine::touch {
namespace {

constexpr std::array<std::string_view, 3> kModeNames = {"auto", "always", "never"};

bool KeyboardUsed(const Keyboard& keys) {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (keys.GetKeyDown(static_cast<Key>(i))) {
      return true;
    }
  }
  return false;
}

// The mouse reaches the Mouse module only while the pointer is locked to the view, which is
// when it plays.
bool MouseUsed(const Mouse& mouse) {
  for (std::size_t i = 0; i < kMouseButtonCount; ++i) {
    if (mouse.GetButtonDown(static_cast<MouseButton>(i))) {
      return true;
    }
  }
  return mouse.Motion() != glm::vec2(0.0f) || mouse.Wheel() != 0;
}

}  // namespace

std::string_view ShowTouchControlsName(ShowTouchControls mode) {
  return kModeNames[static_cast<std::size_t>(mode)];
}

std::optional<ShowTouchControls> ShowTouchControlsFromName(std::string_view name) {
  const auto found = std::find(kModeNames.begin(), kModeNames.end(), name);
  if (found == kModeNames.end()) {
    return std::nullopt;
  }
  return static_cast<ShowTouchControls>(found - kModeNames.begin());
}

TouchControls::TouchControls(Engine& engine, InputDevice first) : engine_(engine), last_(first) {}

void TouchControls::FingerDown(std::int32_t finger, glm::vec2 position) {
  TG_ASSERT(finger >= 1, "fingers are numbered from 1");
  fingers_[finger] = position;
  touchedSinceLastFrame_ = true;
  engine_.Get<EventSystem>().PointerDown(finger, position);
}

void TouchControls::FingerMove(std::int32_t finger, glm::vec2 position) {
  const auto found = fingers_.find(finger);
  if (found == fingers_.end()) {
    return;
  }
  found->second = position;
  engine_.Get<EventSystem>().PointerMove(finger, position);
}

void TouchControls::FingerUp(std::int32_t finger) {
  const auto found = fingers_.find(finger);
  if (found == fingers_.end()) {
    return;
  }
  engine_.Get<EventSystem>().PointerUp(finger, found->second);
  fingers_.erase(found);
}

void TouchControls::SetMode(ShowTouchControls mode) {
  mode_ = mode;
  ApplyVisibility();
}

bool TouchControls::Shown() const {
  switch (mode_) {
    case ShowTouchControls::Always:
      return true;
    case ShowTouchControls::Never:
      return false;
    case ShowTouchControls::Auto:
      break;
  }
  return last_ == InputDevice::Touch;
}

void TouchControls::ShowWith(Object& group) {
  groups_.emplace_back(group);
  group.SetActive(Shown());
}

void TouchControls::RunPhase(Phase, const GameTime&) {
  // A finger since the last frame is the newest input of all: the others were read from the
  // frame before.
  if (touchedSinceLastFrame_) {
    last_ = InputDevice::Touch;
  } else if (const auto* pad = engine_.Find<Gamepad>(); pad && pad->UsedThisFrame()) {
    last_ = InputDevice::Gamepad;
  } else if (DesktopUsed()) {
    last_ = InputDevice::KeyboardMouse;
  }
  touchedSinceLastFrame_ = false;
  ApplyVisibility();
}

bool TouchControls::DesktopUsed() const {
  const auto* keys = engine_.Find<Keyboard>();
  const auto* mouse = engine_.Find<Mouse>();
  return (keys && KeyboardUsed(*keys)) || (mouse && MouseUsed(*mouse));
}

void TouchControls::ApplyVisibility() {
  std::erase_if(groups_, [](const Ref<Object>& group) { return group.Get() == nullptr; });
  const bool shown = Shown();
  for (const Ref<Object>& group : groups_) {
    if (group->ActiveSelf() != shown) {
      group->SetActive(shown);
    }
  }
}

}  // namespace engine::touch
