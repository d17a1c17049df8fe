#pragma once
/// The fixed-function state and program of each kind of draw the renderer makes, written down
/// once and applied in one place, so no draw depends on what the one before it left behind;
/// internal to the renderer (needs a current GL context).

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

namespace engine {

/// The kinds of draw in a frame.
enum class DrawKind : std::uint8_t {
  ShadowCaster,  ///< depth only into the sun's shadow map, both faces, offset against acne
  Sky,           ///< the gradient behind everything: no depth test, no depth writes
  Opaque,        ///< lit and unlit surfaces: depth tested and written, back faces culled
  Additive,      ///< glows added onto what is behind: depth tested, not written
  Ui,            ///< the UI's quads: no depth, alpha blended
};

enum class Blend : std::uint8_t { Off, Add, Alpha };

/// Everything a draw kind sets.
struct PipelineState {
  bool depthTest = false;
  bool depthWrite = false;
  Blend blend = Blend::Off;
  bool cullBackFaces = false;
  /// Clockwise faces are front faces (the camera's view is mirrored, see Camera::ViewMatrix).
  bool clockwiseFront = true;
  bool polygonOffset = false;
  /// The GL program drawn with.
  unsigned program = 0;
};

/// The state of `kind`, drawn with `program`.
PipelineState StateOf(DrawKind kind, unsigned program);

/// Sets every part of `state` on the GL context.
void Apply(const PipelineState& state);

/// Clears the bound framebuffer's depth, and its colour to `colour` when given; depth writes are
/// switched on for it (a clear obeys the depth mask), so the next draw must Apply its state.
void ClearTarget(std::optional<glm::vec3> colour);

}  // namespace engine
