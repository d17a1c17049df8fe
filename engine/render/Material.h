#pragma once
/// How a surface is shaded and in which pass it is drawn.

#include <cstdint>

namespace engine {

/// The light a surface takes.
enum class Shading : std::uint8_t {
  Lit,       ///< sun with shadows, sky and ground ambient, distance fog
  Unlit,     ///< its colour as it is, with fog
  Additive,  ///< glows: added onto what is behind it, no depth writes (flashes, blasts)
};

/// Where in the frame a surface is drawn.
enum class RenderLayer : std::uint8_t {
  World,  ///< the scene, seen by the camera
  View,   ///< held in front of the camera (the weapon in hand): drawn after the world with its
          ///< own depth and field of view, so it never sinks into walls or zooms with the scope
};

/// Shading, pass and shadow of a mesh renderer or instanced batch.
struct Material {
  Shading shading = Shading::Lit;
  RenderLayer layer = RenderLayer::World;
  /// Drawn into the sun's shadow map.
  bool castsShadows = true;
};

}  // namespace engine
