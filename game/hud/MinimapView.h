#pragma once
/// The minimap in a corner of the screen: the ground around the hunter in the world's own
/// colours, the hunter at the middle with an arrow for his heading, a dot per animal the map marks
/// (gone at its death) and the spawn points of the wave spawners. It turns with the hunter, or
/// keeps north up.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/minimap/Minimap.h"
#include "engine/ui/ColourGrid.h"
#include "engine/ui/Image.h"
#include "game/hud/MinimapGround.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

/// Its object is the map's square; the ground and the dots are widgets it keeps as children. The
/// ground is a fixed grid of square cells (one widget), each painted with the world's colour
/// under its middle, so the map keeps its square edge as it turns.
/// Colours keep apart for the common colour blindnesses: a blue hunter, orange animals,
/// yellow spawn points, each also its own shape.
class MinimapView : public engine::Behaviour<MinimapView> {
 public:
  static constexpr glm::vec3 kPlayerColour{0.34f, 0.71f, 0.91f};
  static constexpr glm::vec3 kAnimalColour{0.90f, 0.62f, 0.0f};
  static constexpr glm::vec3 kSpawnerColour{0.94f, 0.89f, 0.26f};
  /// Cells along each side of the ground.
  static constexpr std::int32_t kGroundCells = 32;

  /// Metres from the hunter to the map's edge.
  float reachMetres = 60.0f;
  /// North stays at the top; otherwise the hunter's heading does (the stored setting).
  bool northUp = false;
  /// The hunter's arrow at the middle.
  engine::Ref<engine::Object> playerArrow;
  /// The ground's cells, filling the map under the arrow and the dots.
  engine::Ref<engine::ColourGrid> groundCells;
  /// The world's colours; the map's own colour shows where there are none.
  std::shared_ptr<const MinimapGround> ground;
  /// Animal dots and spawn points drawn now (what lies beyond the edge is left out).
  std::int32_t animalsShown = 0;
  std::int32_t spawnersShown = 0;

  static void Describe(engine::TypeBuilder<MinimapView>& type);

  /// Places the dots for the markers as they stand.
  void Update() override;

  /// Where a world point `offset` metres from the hunter lands on a map of `halfSide` pixels
  /// from middle to edge, the hunter facing `heading` degrees clockwise from north (0 when
  /// north is up); beyond the edge when farther than `reach`.
  static glm::vec2 MapPoint(glm::vec3 offset, float heading, float reach, float halfSide);
  /// The other way: the world offset (x, z) from the hunter that lands on `mapPoint`.
  static glm::vec2 WorldOffset(glm::vec2 mapPoint, float heading, float reach, float halfSide);

 private:
  struct MapDot {
    engine::Ref<engine::Object> object;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> image;
  };
  MapDot& Dot(std::size_t index);
  void PaintGround(glm::vec3 centre, float turn);

  // Where the ground was last painted from, to skip the frames in which the hunter stands still.
  glm::vec3 paintedCentre_{0.0f};
  float paintedTurn_ = 0.0f;
  bool painted_ = false;

  std::vector<MapDot> dots_;
};

}  // namespace game
