#pragma once
/// The renderer's shader sources: GLSL without a version line (GlProgram adds it), in the
/// subset that GLSL 3.30 core and GLSL ES 3.00 share.

namespace engine::shaders {

/// Meshes and instanced batches; define INSTANCED for per-instance matrices.
extern const char* const kSurfaceVertex;
/// Sun, shadow, sky and ground ambient, fog; unlit and additive surfaces too.
extern const char* const kSurfaceFragment;
/// Depth only, for the shadow map.
extern const char* const kDepthFragment;
/// A triangle over the whole screen, for the sky and full-screen copies.
extern const char* const kScreenVertex;
/// Gradient sky with the sun's disc and glow.
extern const char* const kSkyFragment;
/// Screen-space quads in pixels, textured from the UI atlas.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
