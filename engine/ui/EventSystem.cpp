#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Until the end of the frame Destroy marks only the root of the doomed subtree.
bool DestroyQueued(const Object& object) {
  for (const Object* at = &object; at; at = at->Parent()) {
    if (at->IsDestroyQueued()) {
      return true;
    }
  }
  return false;
}

// A widget destroyed or switched off earlier in this frame's input must neither catch pointers
// nor hear about them.
bool Live(const Component& component) {
  return component.IsActiveAndEnabled() && !DestroyQueued(component.GetObject());
}

template <class T>
T* NearestHandler(Object* hit) {
  for (Object* at = hit; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      if (auto* handler = dynamic_cast<T*>(component.get()); handler && Live(*handler)) {
        return handler;
      }
    }
  }
  return nullptr;
}

}  // namespace

float UiScaleFor(glm::vec2 size) {
  return std::max(0.0f, std::min(size.x / kReferenceScreenSize.x, size.y / kReferenceScreenSize.y));
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

void EventSystem::SetSafeArea(SafeAreaInsets insets) {
  safeArea_ = {std::max(insets.left, 0.0f), std::max(insets.bottom, 0.0f),
               std::max(insets.right, 0.0f), std::max(insets.top, 0.0f)};
}

Rect EventSystem::SafeFrame() const {
  return {safeArea_.left, safeArea_.bottom,
          std::max(screenSize_.x - safeArea_.left - safeArea_.right, 0.0f),
          std::max(screenSize_.y - safeArea_.bottom - safeArea_.top, 0.0f)};
}

void EventSystem::AddRect(RectTransform& rect) { rects_.try_emplace(&rect.GetObject(), &rect); }

void EventSystem::RemoveRect(RectTransform& rect) {
  const Object& object = rect.GetObject();
  const auto joined = rects_.find(&object);
  if (joined == rects_.end() || joined->second != &rect) {
    return;
  }
  rects_.erase(joined);
  // Another rect on the same object that is still switched on takes its place.
  for (const auto& component : object.Components()) {
    auto* other = dynamic_cast<RectTransform*>(component.get());
    if (other && other != &rect && other->IsActiveAndEnabled()) {
      rects_.emplace(&object, other);
      return;
    }
  }
}

bool EventSystem::UnderAnotherRect(const Object& object) const {
  for (const Object* at = object.Parent(); at; at = at->Parent()) {
    if (rects_.contains(at)) {
      return true;
    }
  }
  return false;
}

void EventSystem::LayOut() const {
  const Rect frame = SafeFrame();
  const float uiScale = UiScale();
  // Each rect is placed from its parent's rect alone, so the trees may go in any order.
  for (const auto& [object, rect] : rects_) {
    if (!UnderAnotherRect(*object)) {
      LayOutTree(*object, frame, uiScale);
    }
  }
}

void EventSystem::LayOutTree(const Object& top, const Rect& frame, float uiScale) const {
  struct Visit {
    const Object* object;
    Rect frame;
  };
  std::vector<Visit> stack{{&top, frame}};
  while (!stack.empty()) {
    const Visit visit = stack.back();
    stack.pop_back();
    if (!visit.object->ActiveInHierarchy()) {
      continue;
    }
    Rect inner = visit.frame;
    if (const auto joined = rects_.find(visit.object); joined != rects_.end()) {
      joined->second->LayOut(visit.frame, uiScale);
      inner = joined->second->ScreenRect();
    }
    for (const Object* child : visit.object->Children()) {
      stack.push_back({child, inner});
    }
  }
}

void EventSystem::SetScreenSize(glm::vec2 size) {
  TG_ASSERT(size.x > 0.0f && size.y > 0.0f, "the screen is at least one pixel each way");
  if (size.x > 0.0f && size.y > 0.0f) {
    screenSize_ = size;
  }
}

void EventSystem::PointerDown(std::int32_t pointerId, glm::vec2 position) {
  queue_.push_back({InputKind::Down, pointerId, position});
}

void EventSystem::PointerMove(std::int32_t pointerId, glm::vec2 position) {
  queue_.push_back({InputKind::Move, pointerId, position});
}

void EventSystem::PointerUp(std::int32_t pointerId, glm::vec2 position) {
  queue_.push_back({InputKind::Up, pointerId, position});
}

const UiDrawList& EventSystem::BuildDrawList() {
  LayOut();
  drawList_ = UiDrawList::Build(engine_, this, UiScale());
  return drawList_;
}

Object* EventSystem::HitTest(glm::vec2 point) const {
  // Handlers earlier in the same frame may have changed the widgets: list them as they stand.
  const UiDrawList list = UiDrawList::Build(engine_, nullptr, UiScale());
  const UiDrawItem* hit = list.HitTest(point);
  return hit ? hit->object.Get() : nullptr;
}

bool EventSystem::IsPressed(const Button& button) const {
  for (const auto& [id, pointer] : pointers_) {
    if (pointer.down && pointer.pressButton.Get() == &button) {
      return true;
    }
  }
  return false;
}

ClickProbe EventSystem::ProbeClick(const Button& button) const {
  if (!Live(button)) {
    return {ClickReach::Inactive};
  }
  const auto* rect = button.GetObject().GetComponent<RectTransform>();
  if (!rect) {
    return {ClickReach::NoTarget};
  }
  const glm::vec2 centre = rect->Centre();
  if (!Rect{0.0f, 0.0f, screenSize_.x, screenSize_.y}.Contains(centre)) {
    return {ClickReach::OffScreen};
  }
  Object* hit = HitTest(centre);
  if (!hit) {
    return {ClickReach::NoTarget};
  }
  if (NearestHandler<Button>(hit) != &button) {
    return {ClickReach::Covered, hit};
  }
  if (!button.interactable) {
    return {ClickReach::NotInteractable};
  }
  return {ClickReach::Reaches};
}

template <class Call>
void EventSystem::Guarded(Component& handler, std::string_view where, Call&& call) {
  try {
    call();
  } catch (...) {
    engine_.ComponentFailed(handler, where, std::current_exception());
  }
}

void EventSystem::RunPhase(Phase, const GameTime&) {
  // Pointers hit the rects as this frame's screen size lays them out.
  LayOut();
  // Handlers may queue input of their own; it must not grow the list being walked.
  std::vector<Input> inputs;
  inputs.swap(queue_);
  for (const Input& input : inputs) {
    Deliver(input);
  }
}

void EventSystem::Deliver(const Input& input) {
  auto [entry, firstSeen] = pointers_.try_emplace(input.pointerId);
  Pointer& pointer = entry->second;
  const glm::vec3 position{input.position, 0.0f};
  // A pointer's first event has nowhere to have moved from.
  const glm::vec3 delta = firstSeen ? glm::vec3(0.0f) : position - pointer.position;
  pointer.position = position;
  pointerPosition_ = position;

  switch (input.kind) {
    case InputKind::Down:
      if (pointer.down) {
        // A lost up (focus change, a touch the platform dropped): end that press quietly.
        Release(input.pointerId, pointer, delta, false);
      }
      Press(input.pointerId, pointer, delta);
      break;
    case InputKind::Move:
      if (pointer.down) {
        Drag(input.pointerId, pointer, delta);
      }
      break;
    case InputKind::Up:
      if (pointer.down) {
        Release(input.pointerId, pointer, delta, true);
      }
      // Every touch brings a new id: forget a lifted finger. The mouse stays, hovering.
      if (input.pointerId != kMousePointer) {
        pointers_.erase(input.pointerId);
      }
      break;
  }
}

void EventSystem::Press(std::int32_t pointerId, Pointer& pointer, glm::vec3 delta) {
  Object* hit = HitTest(glm::vec2(pointer.position));
  Button* button = NearestHandler<Button>(hit);
  pointer.down = true;
  pointer.dragging = false;
  pointer.pressPosition = pointer.position;
  pointer.pressButton = button && button->interactable ? button : nullptr;
  pointer.pressHandler = NearestHandler<PointerHandler>(hit);
  pointer.dragHandler = NearestHandler<DragHandler>(hit);
  if (PointerHandler* handler = pointer.pressHandler.Get()) {
    Guarded(*handler, "OnPointerDown", [&] {
      handler->OnPointerDown({pointerId, pointer.position, delta, pointer.pressPosition});
    });
  }
}

void EventSystem::Drag(std::int32_t pointerId, Pointer& pointer, glm::vec3 delta) {
  const PointerEvent event{pointerId, pointer.position, delta, pointer.pressPosition};
  DragHandler* handler = pointer.dragHandler.Get();
  if (!handler || !Live(*handler)) {
    return;
  }
  if (!pointer.dragging) {
    pointer.dragging = true;
    Guarded(*handler, "OnBeginDrag", [&] { handler->OnBeginDrag(event); });
    handler = pointer.dragHandler.Get();
    if (!handler || !Live(*handler)) {
      return;
    }
  }
  Guarded(*handler, "OnDrag", [&] { handler->OnDrag(event); });
}

void EventSystem::Release(std::int32_t pointerId, Pointer& pointer, glm::vec3 delta,
                          bool mayClick) {
  const PointerEvent event{pointerId, pointer.position, delta, pointer.pressPosition};
  // The widget under the release is found before any handler runs, as the player saw it.
  Button* releasedOn =
      mayClick ? NearestHandler<Button>(HitTest(glm::vec2(pointer.position))) : nullptr;
  const Ref<Button> pressed = pointer.pressButton;
  const Ref<PointerHandler> pressHandler = pointer.pressHandler;
  const Ref<DragHandler> dragHandler = pointer.dragHandler;
  const bool dragging = pointer.dragging;
  const glm::vec3 position = pointer.position;
  pointer = Pointer{};
  pointer.position = position;

  if (PointerHandler* handler = pressHandler.Get(); handler && Live(*handler)) {
    Guarded(*handler, "OnPointerUp", [&] { handler->OnPointerUp(event); });
  }
  if (Button* button = pressed.Get(); button && button == releasedOn && Live(*button)) {
    Guarded(*button, "OnClick", [&] { button->Click(); });
  }
  if (DragHandler* handler = dragHandler.Get(); dragging && handler && Live(*handler)) {
    Guarded(*handler, "OnEndDrag", [&] { handler->OnEndDrag(event); });
  }
}

}  // namespace engine
