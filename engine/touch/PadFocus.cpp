#include "engine/touch/PadFocus.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/touch/Gamepad.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::touch {
namespace {

// The stick steps the focus once each time it is pushed past this.
constexpr float kStickStep = 0.6f;
// Pixels the frame stands out around the button in focus.
constexpr float kFrameMargin = 8.0f;

glm::vec2 CentreOf(const Button& button) {
  return button.GetObject().GetComponent<RectTransform>()->Centre();
}

// A step of the stick: its strongest axis once it crosses the threshold.
glm::vec2 StickStep(glm::vec2 now, glm::vec2 before) {
  const auto crossed = [](float a, float b) {
    return std::abs(a) >= kStickStep && std::abs(b) < kStickStep;
  };
  if (crossed(now.x, before.x) && std::abs(now.x) >= std::abs(now.y)) {
    return {now.x > 0.0f ? 1.0f : -1.0f, 0.0f};
  }
  if (crossed(now.y, before.y)) {
    return {0.0f, now.y > 0.0f ? 1.0f : -1.0f};
  }
  return glm::vec2(0.0f);
}

}  // namespace

void PadFocus::Awake() {
  Object& frame = GetEngine().CreateObject("PadFocusFrame", &GetObject());
  auto& rect = frame.AddComponent<RectTransform>();
  rect.size = {0.0f, 0.0f, 0.0f};
  auto& image = frame.AddComponent<Image>();
  image.raycastTarget = false;
  image.alpha = 0.35f;
  frame_ = image;
  frame.SetActive(false);
}

bool PadFocus::Reachable(const Button& button) const {
  const auto* events = GetEngine().Find<EventSystem>();
  return events && events->ProbeClick(button).reach == ClickReach::Reaches;
}

void PadFocus::Move(glm::vec2 direction) {
  std::vector<Button*> buttons = GetObject().GetComponentsInChildren<Button>();
  Button* current = focused_.Get();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* button : buttons) {
    if (button == current || !Reachable(*button)) {
      continue;
    }
    const glm::vec2 centre = CentreOf(*button);
    if (!current) {
      // Nothing in focus yet: the first step takes the top-left button.
      const float score = centre.x - centre.y * 2.0f;
      if (score < bestScore) {
        best = button;
        bestScore = score;
      }
      continue;
    }
    const glm::vec2 offset = centre - CentreOf(*current);
    const float along = glm::dot(offset, direction);
    if (along <= 0.0f) {
      continue;
    }
    // Straight ahead beats nearer but far off to the side.
    const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score = along + aside * 2.0f;
    if (score < bestScore) {
      best = button;
      bestScore = score;
    }
  }
  if (best) {
    focused_ = best;
  }
}

void PadFocus::Update() {
  const Gamepad* pad = GetEngine().Find<Gamepad>();
  const bool playing = onlyWhileFrozen && GetEngine().Time().TimeScale() > 0.0f;
  if (Button* current = focused_.Get(); current && (playing || !Reachable(*current))) {
    focused_ = nullptr;
  }
  if (pad && pad->Connected() && !playing) {
    glm::vec2 step{0.0f};
    if (pad->GetButtonDown(PadButton::DpadUp)) {
      step = {0.0f, 1.0f};
    } else if (pad->GetButtonDown(PadButton::DpadDown)) {
      step = {0.0f, -1.0f};
    } else if (pad->GetButtonDown(PadButton::DpadLeft)) {
      step = {-1.0f, 0.0f};
    } else if (pad->GetButtonDown(PadButton::DpadRight)) {
      step = {1.0f, 0.0f};
    }
    const glm::vec2 stick{pad->Axis(PadAxis::LeftX), pad->Axis(PadAxis::LeftY)};
    if (step == glm::vec2(0.0f)) {
      step = StickStep(stick, stickBefore_);
    }
    stickBefore_ = stick;
    if (step != glm::vec2(0.0f)) {
      Move(step);
    }
    if (Button* current = focused_.Get(); current && pad->GetButtonDown(PadButton::A)) {
      auto& events = GetEngine().Get<EventSystem>();
      events.PointerDown(kPadPointer, CentreOf(*current));
      events.PointerUp(kPadPointer, CentreOf(*current));
    }
  }
  ShowFrame();
}

void PadFocus::ShowFrame() {
  Image* frame = frame_.Get();
  if (!frame) {
    return;
  }
  const auto* touches = GetEngine().Find<TouchControls>();
  const Button* current = focused_.Get();
  const bool shown = current && touches && touches->LastInput() == InputDevice::Gamepad;
  if (frame->GetObject().ActiveSelf() != shown) {
    frame->GetObject().SetActive(shown);
  }
  if (!shown) {
    return;
  }
  const Rect area = current->GetObject().GetComponent<RectTransform>()->ScreenRect();
  auto* rect = frame->GetObject().GetComponent<RectTransform>();
  rect->size = {area.width + kFrameMargin * 2.0f, area.height + kFrameMargin * 2.0f, 0.0f};
  const glm::vec2 centre = area.Centre();
  frame->GetTransform().SetPosition({centre, 0.0f});
}

}  // namespace engine::touch
