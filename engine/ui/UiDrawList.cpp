#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColourGrid.h"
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
    if (!root->IsPersistent()) {
      list.sceneItems_ = list.items_.size();
    }
    list.Add(*root, pressed, uiScale);
    if (!root->IsPersistent()) {
      list.sceneItems_ = list.items_.size();
    }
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
      drawn.border = std::max(image->border, 0.0f);
      drawn.borderScale = std::max(image->borderScale, 0.0f) * uiScale;
      drawn.raycastTarget = image->raycastTarget;
      items_.push_back(std::move(drawn));
    }
    if (const auto* grid = object.GetComponent<ColourGrid>(); grid && grid->Enabled()) {
      AddCells(*grid, item);
    }
    if (const auto* text = object.GetComponent<Text>(); text && text->Enabled()) {
      UiDrawItem drawn = item;
      drawn.kind = UiDrawItem::Kind::Text;
      drawn.colour = text->Rgba();
      drawn.text = text->text;
      drawn.fontSize = std::max(
          1, static_cast<std::int32_t>(std::lround(static_cast<float>(text->fontSize) * uiScale)));
      drawn.alignment = text->Alignment();
      drawn.shadow = std::clamp(text->shadow, 0.0f, 1.0f);
      drawn.raycastTarget = text->raycastTarget;
      items_.push_back(std::move(drawn));
    }
  }
  for (Object* child : object.Children()) {
    Add(*child, pressed, uiScale);
  }
}

void UiDrawList::AddCells(const ColourGrid& grid, const UiDrawItem& whole) {
  if (grid.columns <= 0 || grid.rows <= 0 ||
      grid.colours.size() != static_cast<std::size_t>(grid.columns) * grid.rows) {
    return;
  }
  // Each edge is worked out once from the whole rect, so neighbours share it exactly: no seams.
  const auto edge = [](float from, float span, std::int32_t index, std::int32_t count) {
    return from + span * static_cast<float>(index) / static_cast<float>(count);
  };
  const Rect& rect = whole.rect;
  std::size_t index = 0;
  for (std::int32_t row = 0; row < grid.rows; ++row) {
    const float bottom = edge(rect.y, rect.height, row, grid.rows);
    const float top = edge(rect.y, rect.height, row + 1, grid.rows);
    for (std::int32_t column = 0; column < grid.columns; ++column) {
      const float left = edge(rect.x, rect.width, column, grid.columns);
      const float right = edge(rect.x, rect.width, column + 1, grid.columns);
      UiDrawItem cell = whole;
      cell.kind = UiDrawItem::Kind::Image;
      cell.rect = {left, bottom, right - left, top - bottom};
      cell.colour = {grid.colours[index++], grid.alpha};
      cell.raycastTarget = false;
      items_.push_back(std::move(cell));
    }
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
