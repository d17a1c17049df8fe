#include "game/hud/DangerView.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStore.h"
#include "game/hud/HudKeys.h"

namespace game {
namespace {

void SetShown(engine::Object* object, bool shown) {
  if (object && object->ActiveSelf() != shown) {
    object->SetActive(shown);
  }
}

// Degrees clockwise from the view's straight ahead, -180..180.
float BearingFrom(const engine::Object& view, glm::vec3 where) {
  const glm::vec3 local = view.GetTransform().InverseTransformPoint(where);
  return glm::degrees(std::atan2(local.x, local.z));
}

}  // namespace

void DangerView::Describe(engine::TypeBuilder<DangerView>& type) {
  type.Name("DangerView")
      .Field("view", &DangerView::view)
      .Field("arrows", &DangerView::arrows)
      .Field("strikeWarning", &DangerView::strikeWarning)
      .Field("struckSides", &DangerView::struckSides)
      .Field("subtitle", &DangerView::subtitle)
      .Field("arrowsShown", &DangerView::arrowsShown);
}

Side DangerView::SideOf(const engine::Object& view, glm::vec3 where) {
  const float bearing = BearingFrom(view, where);
  if (std::abs(bearing) <= 45.0f) {
    return Side::Ahead;
  }
  if (std::abs(bearing) >= 135.0f) {
    return Side::Behind;
  }
  return bearing > 0.0f ? Side::Right : Side::Left;
}

std::string DangerView::SideName(Side side) {
  switch (side) {
    case Side::Ahead:
      return "ahead";
    case Side::Right:
      return "right";
    case Side::Behind:
      return "behind";
    case Side::Left:
      return "left";
  }
  return "ahead";
}

void DangerView::Start() { instance = this; }

void DangerView::Update() {
  const double now = GetEngine().Time().Now();
  PlaceArrows();
  SetShown(strikeWarning.Get(), now < warningUntil_);
  for (std::size_t i = 0; i < struckSides.size(); ++i) {
    SetShown(struckSides[i].Get(),
             now < struckUntil_ && static_cast<std::size_t>(struckSide_) == i);
  }
  if (subtitle) {
    SetShown(&subtitle->GetObject(), now < subtitleUntil_);
  }
}

void DangerView::Heard(const std::string& kind, const std::string& words, AnimalCall call,
                       glm::vec3 where) {
  const double now = GetEngine().Time().Now();
  const Side side = view ? SideOf(*view, where) : Side::Ahead;
  switch (call) {
    case AnimalCall::WindsUp:
      warningUntil_ = now + kWarningSeconds;
      break;
    case AnimalCall::Strikes:
      warningUntil_ = -1.0;
      struckUntil_ = now + kStruckSeconds;
      struckSide_ = side;
      break;
    case AnimalCall::Notices:
    case AnimalCall::Charges:
    case AnimalCall::Dies:
      break;
  }
  if (subtitle && StoreOf(*this).GetInt(keys::kSubtitles) == 1) {
    subtitle->text = kind + " " + words + ", " + SideName(side);
    subtitleUntil_ = now + kSubtitleSeconds;
  }
  Update();
}

void DangerView::Chasing(glm::vec3 where) { chasers_.push_back(where); }

void DangerView::PlaceArrows() {
  std::size_t used = 0;
  for (const glm::vec3& where : chasers_) {
    if (!view || used >= arrows.size() || !arrows[used]) {
      break;
    }
    const float bearing = BearingFrom(*view, where);
    if (std::abs(bearing) <= kInViewDegrees) {
      continue;
    }
    engine::Object& arrow = *arrows[used++];
    // Up the screen is ahead; the arrow points outwards, towards the animal.
    const float turn = glm::radians(bearing);
    const glm::vec2 at(std::sin(turn) * kArrowReach, std::cos(turn) * kArrowReach * 0.8f);
    if (auto* rect = arrow.GetComponent<engine::RectTransform>()) {
      const glm::vec2 half = glm::vec2(rect->offsetMax - rect->offsetMin) * 0.5f;
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}, at - half, at + half);
    }
    arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -bearing});
    SetShown(&arrow, true);
  }
  arrowsShown = static_cast<std::int32_t>(used);
  for (std::size_t i = used; i < arrows.size(); ++i) {
    SetShown(arrows[i].Get(), false);
  }
  chasers_.clear();
}

}  // namespace game
