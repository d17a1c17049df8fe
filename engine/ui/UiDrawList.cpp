#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

const Button* NearestButton(const Object& object) {
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const auto* button = at->GetComponent<Button>()) {
      return button;
    }
  }
  return nullptr;
}

bool StillDrawn(const Object& object) {
  if (!object.ActiveInHierarchy()) {
    return false;
  }
  // Until the end of the frame Destroy marks only the root of the doomed subtree.
  for (const Object* at = &object; at; at = at->Parent()) {
    if (at->IsDestroyQueued()) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool UiDrawItem::Contains(glm::vec2 point) const {
  if (rotation == 0.0f) {
    return rect.Contains(point);
  }
  // Turn the point back by the item's rotation and test it against the upright rect.
  const float angle = glm::radians(-rotation);
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const glm::vec2 d = point - pivot;
  return rect.Contains(pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
}

std::vector<Object*> RootsInDrawOrder(const Engine& engine) {
  std::vector<Object*> roots = engine.RootObjects();
  std::stable_partition(roots.begin(), roots.end(),
                        [](const Object* root) { return !root->IsPersistent(); });
  return roots;
}

UiDrawList UiDrawList::Build(const Engine& engine, const PressedQuery* pressed, float uiScale) {
  UiDrawList list;
  for (Object* root : RootsInDrawOrder(engine)) {
    list.Add(*root, pressed, uiScale);
  }
  return list;
}

void UiDrawList::Add(Object& object, const PressedQuery* pressed, float uiScale) {
  if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) {
    return;
  }
  if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
    UiDrawItem item;
    item.object = object;
    item.rect = rectTransform->ScreenRect();
    item.pivot = glm::vec2(object.GetTransform().Position());
    const float turn = object.GetTransform().EulerAngles().z;
    item.rotation = turn > 180.0f ? turn - 360.0f : turn;
    const Button* button = NearestButton(object);
    item.disabled = button && !button->interactable;
    item.pressed =
        button && pressed && &button->GetObject() == &object && pressed->IsPressed(*button);
    if (const auto* image = object.GetComponent<Image>(); image && image->Enabled()) {
      UiDrawItem drawn = item;
      drawn.kind = UiDrawItem::Kind::Image;
      drawn.colour = image->Rgba();
      drawn.sprite = image->sprite;
      drawn.fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
      drawn.raycastTarget = image->raycastTarget;
      items_.push_back(std::move(drawn));
    }
    if (const auto* text = object.GetComponent<Text>(); text && text->Enabled()) {
      UiDrawItem drawn = item;
      drawn.kind = UiDrawItem::Kind::Text;
      drawn.colour = text->Rgba();
      drawn.text = text->text;
      drawn.fontSize = std::max(
          1, static_cast<std::int32_t>(std::lround(static_cast<float>(text->fontSize) * uiScale)));
      drawn.alignment = text->Alignment();
      drawn.raycastTarget = text->raycastTarget;
      items_.push_back(std::move(drawn));
    }
  }
  for (Object* child : object.Children()) {
    Add(*child, pressed, uiScale);
  }
}

const UiDrawItem* UiDrawList::HitTest(glm::vec2 point) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const Object* object = it->object.Get();
    if (it->raycastTarget && object && StillDrawn(*object) && it->Contains(point)) {
      return &*it;
    }
  }
  return nullptr;
}

}  // namespace engine
