#include "game/hud/MinimapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStore.h"
#include "game/hud/HudKeys.h"

namespace game {
namespace {

constexpr float kAnimalDot = 8.0f;
constexpr float kSpawnerDot = 11.0f;
// Metres walked and degrees turned before the ground is painted again.
constexpr float kRepaintMetres = 0.25f;
constexpr float kRepaintDegrees = 0.5f;

}  // namespace

void MinimapView::Describe(engine::TypeBuilder<MinimapView>& type) {
  type.Name("MinimapView")
      .Field("reachMetres", &MinimapView::reachMetres)
      .Field("northUp", &MinimapView::northUp)
      .Field("playerArrow", &MinimapView::playerArrow)
      .Field("groundCells", &MinimapView::groundCells)
      .Field("animalsShown", &MinimapView::animalsShown)
      .Field("spawnersShown", &MinimapView::spawnersShown);
}

glm::vec2 MinimapView::MapPoint(glm::vec3 offset, float heading, float reach, float halfSide) {
  // North is +z and east +x; the map's up is the hunter's heading.
  const float turn = glm::radians(heading);
  const float right = offset.x * std::cos(turn) - offset.z * std::sin(turn);
  const float ahead = offset.x * std::sin(turn) + offset.z * std::cos(turn);
  return glm::vec2(right, ahead) * (halfSide / reach);
}

glm::vec2 MinimapView::WorldOffset(glm::vec2 mapPoint, float heading, float reach, float halfSide) {
  const float turn = glm::radians(heading);
  const glm::vec2 metres = mapPoint * (reach / halfSide);
  return {metres.x * std::cos(turn) + metres.y * std::sin(turn),
          -metres.x * std::sin(turn) + metres.y * std::cos(turn)};
}

void MinimapView::PaintGround(glm::vec3 centre, float turn) {
  engine::ColourGrid* grid = groundCells.Get();
  if (!ground || !grid) {
    return;
  }
  if (painted_ && glm::distance(centre, paintedCentre_) < kRepaintMetres &&
      std::abs(turn - paintedTurn_) < kRepaintDegrees) {
    return;
  }
  // The grid stays put on the map as the hunter walks and turns: each cell shows the ground now
  // under its middle. Cells are measured here in half sides of the map, so the map's size in
  // pixels does not matter.
  painted_ = true;
  paintedCentre_ = centre;
  paintedTurn_ = turn;
  grid->columns = kGroundCells;
  grid->rows = kGroundCells;
  grid->colours.resize(static_cast<std::size_t>(kGroundCells) * kGroundCells);
  const float side = 2.0f / static_cast<float>(kGroundCells);
  std::size_t index = 0;
  for (std::int32_t row = 0; row < kGroundCells; ++row) {
    for (std::int32_t column = 0; column < kGroundCells; ++column) {
      const glm::vec2 middle(-1.0f + (static_cast<float>(column) + 0.5f) * side,
                             -1.0f + (static_cast<float>(row) + 0.5f) * side);
      const glm::vec2 offset = WorldOffset(middle, turn, reachMetres, 1.0f);
      grid->colours[index++] = ground->ColourAt(glm::vec2(centre.x, centre.z) + offset);
    }
  }
}

MinimapView::MapDot& MinimapView::Dot(std::size_t index) {
  while (dots_.size() <= index) {
    engine::Object& dot =
        GetEngine().CreateObject("MapDot" + std::to_string(dots_.size() + 1), &GetObject());
    auto& rect = dot.AddComponent<engine::RectTransform>();
    auto& image = dot.AddComponent<engine::Image>();
    image.raycastTarget = false;
    dots_.push_back({dot, rect, image});
  }
  return dots_[index];
}

void MinimapView::Update() {
  const auto* map = GetEngine().Find<engine::Minimap>();
  const auto* frame = GetComponent<engine::RectTransform>();
  if (!map || !frame || reachMetres <= 0.0f) {
    return;
  }
  // Read straight from the markers (nothing below shows or hides one): the paths that
  // Markers() builds are not needed every frame.
  const std::vector<engine::MinimapMarker*>& markers = map->Shown();
  glm::vec3 centre{0.0f};
  float heading = 0.0f;
  for (const engine::MinimapMarker* marker : markers) {
    if (marker->icon == "Player") {
      centre = marker->GetTransform().Position();
      heading = engine::Minimap::Heading(marker->GetTransform());
    }
  }
  northUp = StoreOf(*this).GetInt(keys::kMinimapNorthUp) == 1;
  const float turn = northUp ? 0.0f : heading;
  // Offsets are reference pixels, as the map's own rect is laid out.
  const float halfSide = 0.5f * std::min(frame->offsetMax.x - frame->offsetMin.x,
                                         frame->offsetMax.y - frame->offsetMin.y);
  PaintGround(centre, turn);
  if (playerArrow) {
    // Turning the map keeps the arrow pointing up; north-up turns the arrow instead.
    playerArrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, northUp ? -heading : 0.0f});
  }

  // The dots are placed in screen pixels from the map's rect as laid out now: anchoring each
  // one would lay it out again every frame it moves.
  const engine::Rect square = frame->ScreenRect();
  const float pixels =
      halfSide > 0.0f ? 0.5f * std::min(square.width, square.height) / halfSide : 0.0f;
  const glm::vec2 middle = square.Centre();
  std::size_t used = 0;
  animalsShown = 0;
  spawnersShown = 0;
  for (const engine::MinimapMarker* marker : markers) {
    const bool spawner = marker->icon == "Spawner";
    if (marker->icon != "Animal" && !spawner) {
      continue;
    }
    const glm::vec2 at =
        MapPoint(marker->GetTransform().Position() - centre, turn, reachMetres, halfSide);
    const float size = spawner ? kSpawnerDot : kAnimalDot;
    if (std::abs(at.x) > halfSide - size * 0.5f || std::abs(at.y) > halfSide - size * 0.5f) {
      continue;
    }
    MapDot& dot = Dot(used++);
    if (!dot.object || !dot.rect || !dot.image) {
      continue;  // destroyed by someone else
    }
    dot.rect->size = {size * pixels, size * pixels, 0.0f};
    dot.object->GetTransform().SetPosition({middle + at * pixels, 0.0f});
    // A spawn point is a square turned on its corner, an animal a square dot.
    dot.object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, spawner ? 45.0f : 0.0f});
    dot.image->color = spawner ? kSpawnerColour : kAnimalColour;
    dot.object->SetActive(true);
    ++(spawner ? spawnersShown : animalsShown);
  }
  for (std::size_t i = used; i < dots_.size(); ++i) {
    if (engine::Object* dot = dots_[i].object.Get(); dot && dot->ActiveSelf()) {
      dot->SetActive(false);
    }
  }
}

}  // namespace game
