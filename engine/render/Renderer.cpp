#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/InstancedBatch.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Sky.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiPainter.h"
#include "engine/services/Assets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Texels along one side of the shadow map. The texture, its viewport, the snapping in
// SunViewProjection and the shader's texel size all depend on it.
constexpr int kShadowMapSide = 2048;
constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
// The weapon in hand keeps its own view whatever the scope does to the camera's.
constexpr float kViewLayerFieldOfView = 55.0f;
// The near plane lies this close so that things held right before the eye are not cut open.
constexpr float kViewLayerNear = 0.02f;
constexpr float kViewLayerFar = 10.0f;
// Picture when no camera draws (the menus cover it with their own panels).
constexpr glm::vec3 kNoCameraColour{0.05f, 0.07f, 0.05f};

// Uniform locations of one surface program, looked up once.
struct SurfaceUniforms {
  // Locations belong to the program they were read from, so each SurfaceProgram has its own set.
  int viewProjection, model, posed, nodes, shadowMatrix, tint, alpha, shading, sunDirection,
      sunColour, skyColour, groundColour, fogColour, fog, eye, shadows, shadowTexel, shadowMap;

  explicit SurfaceUniforms(GlProgram& program)
      : viewProjection(program.Uniform("uViewProjection")),
        model(program.Uniform("uModel")),
        posed(program.Uniform("uPosed")),
        nodes(program.Uniform("uNodes")),
        shadowMatrix(program.Uniform("uShadowMatrix")),
        tint(program.Uniform("uTint")),
        alpha(program.Uniform("uAlpha")),
        shading(program.Uniform("uShading")),
        sunDirection(program.Uniform("uSunDirection")),
        sunColour(program.Uniform("uSunColour")),
        skyColour(program.Uniform("uSkyColour")),
        groundColour(program.Uniform("uGroundColour")),
        fogColour(program.Uniform("uFogColour")),
        fog(program.Uniform("uFog")),
        eye(program.Uniform("uEye")),
        shadows(program.Uniform("uShadows")),
        shadowTexel(program.Uniform("uShadowTexel")),
        shadowMap(program.Uniform("uShadowMap")) {}
};

struct SurfaceProgram {
  // Must stay declared before `uniforms`: members are built in this order, and the locations are
  // read from the finished program.
  GlProgram program;
  SurfaceUniforms uniforms;
  SurfaceProgram(const char* fragment, const char* defines)
      : program(shaders::kSurfaceVertex, fragment, defines), uniforms(program) {}
};

// What every surface of one pass shares.
struct PassSettings {
  glm::mat4 viewProjection{1.0f};
  // Takes world positions to shadow-map coordinates from 0 to 1; used only while `shadows` is set.
  glm::mat4 shadowMatrix{1.0f};
  glm::vec3 eye{0.0f};
  // Points towards the sun, against the way its light travels.
  glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};
  glm::vec3 sunColour{0.0f};
  glm::vec3 skyColour{0.55f};
  glm::vec3 groundColour{0.35f};
  glm::vec3 fogColour{0.7f};
  // Start and end distance; stays 0, 0 in a scene without a sky.
  glm::vec2 fog{0.0f};
  bool shadows = false;
};

// A sphere around a mesh's box, in world space, for culling.
struct Bounds {
  glm::vec3 centre;
  float radius;
};

Bounds WorldBounds(const MeshData& mesh, const glm::mat4& world) {
  const glm::vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  // The columns' lengths are the scales along the three axes. Taking the largest keeps the sphere
  // big enough under uneven scale.
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  // Posed parts can swing out of the rest box: give them room.
  const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale * 1.5f;
  return {glm::vec3(world * glm::vec4(centre, 1.0f)), radius};
}

// The six planes of a view-projection, inward facing (Gribb and Hartmann).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes columns; after transposing, t[0] to t[3] are the rows of the matrix.
  const glm::mat4 t = glm::transpose(m);
  // Each plane is one clip-space limit: x >= -w gives row 3 plus row 0, x <= w gives row 3 minus
  // row 0, and likewise for y and z.
  std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                  t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : planes) {
    // With unit normals the plane equation gives a true distance, which Visible compares with a
    // radius.
    plane /= glm::length(glm::vec3(plane));
  }
  return planes;
}

// Rejects a sphere only if it lies wholly behind one plane: with radius 2, a centre 3 behind is
// dropped and one 1 behind is kept. A sphere just outside a corner can still pass, which costs a
// draw but loses nothing.
bool Visible(const std::array<glm::vec4, 6>& planes, const Bounds& bounds) {
  for (const glm::vec4& plane : planes) {
    if (glm::dot(glm::vec3(plane), bounds.centre) + plane.w < -bounds.radius) {
      return false;
    }
  }
  return true;
}

// Removes by address and keeps the order of the rest, which decides which light and sky come
// first. Does nothing if the item is not in the list.
template <class T>
void Erase(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

struct RenderGpu {
  SurfaceProgram surface{shaders::kSurfaceFragment, ""};
  SurfaceProgram surfaceInstanced{shaders::kSurfaceFragment, "#define INSTANCED\n"};
  SurfaceProgram depth{shaders::kDepthFragment, ""};
  SurfaceProgram depthInstanced{shaders::kDepthFragment, "#define INSTANCED\n"};
  GlProgram sky{shaders::kScreenVertex, shaders::kSkyFragment};
  GlProgram ui{shaders::kUiVertex, shaders::kUiFragment};
  GpuMeshes meshes;
  // Declared before the font and the painter, which are given references to it: members are
  // destroyed in reverse order, so the atlas goes after both.
  UiAtlas atlas;
  std::unique_ptr<Font> font;
  std::unique_ptr<UiPainter> painter;
  // Bound for the sky triangle, which has no vertex attributes; a core profile context does not
  // draw without a vertex array.
  unsigned emptyVertexArray = 0;
  unsigned uiVertexArray = 0;
  unsigned uiVertexBuffer = 0;
  unsigned frameBuffer = 0;
  unsigned colourBuffer = 0;
  unsigned depthBuffer = 0;
  unsigned shadowFrameBuffer = 0;
  unsigned shadowTexture = 0;
  int drawCalls = 0;
  std::int64_t triangles = 0;

  // One call per draw command, whatever it holds: 36 indices with 10 instances count as one draw
  // and 120 triangles. Shadow, sky and UI draws count too.
  void Count(std::int64_t indexCount, std::int64_t instances = 1) {
    ++drawCalls;
    triangles += indexCount / 3 * instances;
  }
};

Renderer::Renderer(Engine& engine, glm::ivec2 size, std::function<void()> present)
    : engine_(engine),
      size_(size),
      present_(std::move(present)),
      gpu_(std::make_unique<RenderGpu>()) {
  RenderGpu& gpu = *gpu_;
  glGenVertexArrays(1, &gpu.emptyVertexArray);
  glGenVertexArrays(1, &gpu.uiVertexArray);
  glGenBuffers(1, &gpu.uiVertexBuffer);
  // The vertex array remembers the buffer bound at each glVertexAttribPointer call, so both are
  // bound before the layout is set. Locations 0, 1 and 2 are position, texture coordinate and
  // colour.
  glBindVertexArray(gpu.uiVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.uiVertexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);

  glGenTextures(1, &gpu.shadowTexture);
  glBindTexture(GL_TEXTURE_2D, gpu.shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSide, kShadowMapSide, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Together with the compare mode below, linear filtering blends the results of neighbouring
  // depth comparisons instead of the depths, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the outcome of a comparison: 1 where the tested depth is no greater than the
  // stored one, so the point is lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &gpu.shadowFrameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFrameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.shadowTexture, 0);
  // This framebuffer has depth only, so colour output and reading are switched off for it.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);

  glGenFramebuffers(1, &gpu.frameBuffer);
  glGenRenderbuffers(1, &gpu.colourBuffer);
  glGenRenderbuffers(1, &gpu.depthBuffer);
  // Needs the names generated above; it gives the buffers storage, attaches them and leaves the
  // default framebuffer bound.
  Resize(size);

  // The font is part of the engine's data; without it texts are left out, with one error.
  const Assets* assets = engine_.Find<Assets>();
  Result<std::string> fontBytes =
      assets ? assets->LoadText(kFontFile) : Result<std::string>(Failure{"no data folder"});
  if (fontBytes) {
    Result<std::unique_ptr<Font>> font = Font::Load(std::move(*fontBytes), kFontFile, gpu.atlas);
    if (font) {
      gpu.font = std::move(*font);
    } else {
      engine_.GetLog().Error(font.Error());
    }
  } else {
    engine_.GetLog().Error(std::string(kFontFile) + ": " + fontBytes.Error());
  }
  // Without a font there is no painter, and DrawUi then returns at once.
  if (gpu.font) {
    gpu.painter = std::make_unique<UiPainter>(engine_, gpu.atlas, *gpu.font);
  }
}

// Runs before `gpu_` is destroyed, so the names are still there to delete; the programs, meshes
// and atlas go with it afterwards.
Renderer::~Renderer() {
  RenderGpu& gpu = *gpu_;
  glDeleteFramebuffers(1, &gpu.frameBuffer);
  glDeleteRenderbuffers(1, &gpu.colourBuffer);
  glDeleteRenderbuffers(1, &gpu.depthBuffer);
  glDeleteFramebuffers(1, &gpu.shadowFrameBuffer);
  glDeleteTextures(1, &gpu.shadowTexture);
  glDeleteBuffers(1, &gpu.uiVertexBuffer);
  glDeleteVertexArrays(1, &gpu.uiVertexArray);
  glDeleteVertexArrays(1, &gpu.emptyVertexArray);
}

void Renderer::Resize(glm::ivec2 size) {
  // At least one pixel each way, since DrawWorld divides by the height: 0 by 0 becomes 1 by 1.
  size_ = glm::max(size, glm::ivec2(1));
  RenderGpu& gpu = *gpu_;
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.colourBuffer);
  // New storage has undefined content, so the last picture is lost until the next DrawFrame.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            gpu.colourBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depthBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::RunPhase(Phase, const GameTime&) { DrawFrame(); }

// The lists hold plain pointers and own nothing: a component must be removed before it is
// destroyed, and added only once or it is drawn twice.
void Renderer::Add(MeshRenderer& renderer) { meshes_.push_back(&renderer); }
void Renderer::Remove(MeshRenderer& renderer) { Erase(meshes_, renderer); }
void Renderer::Add(InstancedBatch& batch) { batches_.push_back(&batch); }
void Renderer::Remove(InstancedBatch& batch) {
  Erase(batches_, batch);
  // The GPU data of a batch is looked up by the batch itself, not by a shared mesh, so it is
  // dropped when the batch leaves.
  gpu_->meshes.Forget(batch);
}
void Renderer::Add(Camera& camera) { cameras_.push_back(&camera); }
void Renderer::Remove(Camera& camera) { Erase(cameras_, camera); }
void Renderer::Add(Light& light) { lights_.push_back(&light); }
void Renderer::Remove(Light& light) { Erase(lights_, light); }
void Renderer::Add(Sky& sky) { skies_.push_back(&sky); }
void Renderer::Remove(Sky& sky) { Erase(skies_, sky); }

namespace {

// Writes to the program in use, so glUseProgram must come first.
void SetPass(const SurfaceUniforms& u, const PassSettings& pass) {
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(pass.shadowMatrix));
  glUniform3fv(u.eye, 1, glm::value_ptr(pass.eye));
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(pass.sunDirection));
  glUniform3fv(u.sunColour, 1, glm::value_ptr(pass.sunColour));
  glUniform3fv(u.skyColour, 1, glm::value_ptr(pass.skyColour));
  glUniform3fv(u.groundColour, 1, glm::value_ptr(pass.groundColour));
  glUniform3fv(u.fogColour, 1, glm::value_ptr(pass.fogColour));
  glUniform2fv(u.fog, 1, glm::value_ptr(pass.fog));
  glUniform1i(u.shadows, pass.shadows ? 1 : 0);
  glUniform2f(u.shadowTexel, 1.0f / kShadowMapSide, 1.0f / kShadowMapSide);
  // Texture unit 0, where DrawWorld binds the shadow map.
  glUniform1i(u.shadowMap, 0);
}

// The shader receives 0 for Lit, 1 for Unlit and 2 for Additive, so the order of the enumerators
// is part of its interface.
int ShadingNumber(Shading shading) { return static_cast<int>(shading); }

}  // namespace

namespace {

// What the world passes draw.
struct WorldContents {
  // References to the renderer's own lists, valid for the frame being drawn; the lists must not
  // change meanwhile.
  const std::vector<MeshRenderer*>& meshes;
  const std::vector<InstancedBatch*>& batches;
};

// Which surfaces one pass draws.
struct SurfaceFilter {
  RenderLayer layer = RenderLayer::World;
  bool additive = false;
  // When set, the other two fields are ignored.
  bool shadowCasters = false;
};

// Outside the shadow pass, a material matches exactly one pairing of layer and additive, so
// DrawLayer draws it once. Held and glowing surfaces cast no shadow, even with castsShadows set.
bool Wanted(const Material& material, const SurfaceFilter& filter) {
  if (filter.shadowCasters) {
    return material.castsShadows && material.layer == RenderLayer::World &&
           material.shading != Shading::Additive;
  }
  return material.layer == filter.layer &&
         (material.shading == Shading::Additive) == filter.additive;
}

// Draws the wanted mesh renderers and batches with `plain` and `instanced` (surface or depth
// programs), skipping what lies outside `frustum`.
void DrawSurfaces(RenderGpu& gpu, const WorldContents& contents, const PassSettings& pass,
                  SurfaceProgram& plain, SurfaceProgram& instanced, const SurfaceFilter& filter) {
  // Taken from the pass, not from the camera: in the shadow pass this is the sun's box, so casters
  // outside the picture still throw shadows into it.
  const std::array<glm::vec4, 6> frustum = FrustumPlanes(pass.viewProjection);
  // The program is set up at the first surface that is really drawn, so an empty pass changes no
  // program.
  bool bound = false;
  for (const MeshRenderer* renderer : contents.meshes) {
    if (!renderer->mesh || !Wanted(renderer->material, filter)) {
      continue;
    }
    const glm::mat4 world = renderer->GetTransform().LocalToWorld();
    if (!Visible(frustum, WorldBounds(*renderer->mesh, world))) {
      continue;
    }
    const SurfaceUniforms& u = plain.uniforms;
    if (!bound) {
      glUseProgram(plain.program.Id());
      SetPass(u, pass);
      bound = true;
    }
    const GpuMesh& mesh = gpu.meshes.Of(renderer->mesh);
    glBindVertexArray(mesh.vertexArray);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(world));
    const bool posed = !renderer->pose.empty();
    // Sent for each mesh, because a uniform keeps its value from the previous draw.
    glUniform1i(u.posed, posed ? 1 : 0);
    if (posed) {
      // Limits the upload to kMaxPoseNodes: of 60 matrices the first 48 are sent.
      const auto count = std::min<std::size_t>(renderer->pose.size(), kMaxPoseNodes);
      glUniformMatrix4fv(u.nodes, static_cast<GLsizei>(count), GL_FALSE,
                         glm::value_ptr(renderer->pose.front()));
    }
    glUniform3fv(u.tint, 1, glm::value_ptr(renderer->colour));
    glUniform1f(u.alpha, renderer->alpha);
    glUniform1i(u.shading, ShadingNumber(renderer->material.shading));
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    gpu.Count(mesh.indexCount);
  }
  // The instanced program is another one, with uniforms of its own to set.
  bound = false;
  for (const InstancedBatch* batch : contents.batches) {
    // Batches are not tested against the frustum: all instances are drawn even if none is in view.
    if (!batch->mesh || batch->instances.empty() || !Wanted(batch->material, filter)) {
      continue;
    }
    const SurfaceUniforms& u = instanced.uniforms;
    if (!bound) {
      glUseProgram(instanced.program.Id());
      SetPass(u, pass);
      bound = true;
    }
    const GpuMesh& mesh = gpu.meshes.Of(*batch);
    glBindVertexArray(mesh.vertexArray);
    glUniform3fv(u.tint, 1, glm::value_ptr(batch->colour));
    // Batches carry no opacity, so they are drawn at full strength.
    glUniform1f(u.alpha, 1.0f);
    glUniform1i(u.shading, ShadingNumber(batch->material.shading));
    const auto count = static_cast<GLsizei>(batch->instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
    gpu.Count(mesh.indexCount, count);
  }
  glBindVertexArray(0);
}

// The sun's view of the ground around the camera: an orthographic box `distance` metres
// across, moved in whole shadow-map texels so that shadow edges do not crawl as the player
// walks.
glm::mat4 SunViewProjection(const Light& sun, glm::vec3 focus, float distance) {
  const glm::vec3 towardsLight = -sun.GetTransform().Forward();
  // lookAt needs an up vector that is not parallel to the view. For a sun within about 8 degrees
  // of the vertical, +Z replaces +Y.
  const glm::vec3 up = std::abs(towardsLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float half = distance * 0.5f;
  const float depth = 300.0f;
  // Only turns and does not move, so a fixed world point keeps its light-space position between
  // frames; the snapping below relies on that.
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -towardsLight, up);
  glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
  // A distance of 100 gives texels of about 0.0488, and a centre at 1.0 snaps down to 20 texels,
  // about 0.977.
  const float texel = distance / kShadowMapSide;
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  // The view looks down -Z, so the focus lies at depth -centre.z, and the box reaches 300 to
  // either side of it to take in casters towards the sun.
  const glm::mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half,
                                          centre.y + half, -centre.z - depth, -centre.z + depth);
  return projection * view;
}

void DrawShadows(RenderGpu& gpu, const WorldContents& contents,
                 const glm::mat4& sunViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFrameBuffer);
  glViewport(0, 0, kShadowMapSide, kShadowMapSide);
  // Clearing obeys the depth mask, which DrawFrame switches on beforehand.
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes the stored depths slightly away from the sun, so that surfaces do not shadow themselves
  // in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  // Thin parts (leaves, ears) have no back: draw both sides into the map.
  glDisable(GL_CULL_FACE);
  // Only the matrix is filled in; the light and fog values stay at their defaults for the depth
  // programs.
  PassSettings pass;
  pass.viewProjection = sunViewProjection;
  DrawSurfaces(gpu, contents, pass, gpu.depth, gpu.depthInstanced,
               {RenderLayer::World, false, true});
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Restores the culling that DrawWorld has set up for the passes after this one.
  glEnable(GL_CULL_FACE);
}

void DrawSky(RenderGpu& gpu, const Sky& sky, const PassSettings& pass, const glm::mat4& view,
             const glm::mat4& projection) {
  // The sky comes right after the clear and leaves the depth buffer untouched, so the surfaces
  // drawn later cover it at any distance.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  GlProgram& program = gpu.sky;
  glUseProgram(program.Id());
  // Direction only: the sky is infinitely far.
  const glm::mat4 inverse = glm::inverse(projection * glm::mat4(glm::mat3(view)));
  glUniformMatrix4fv(program.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(inverse));
  glUniform3fv(program.Uniform("uZenith"), 1, glm::value_ptr(sky.zenithColour));
  glUniform3fv(program.Uniform("uHorizon"), 1, glm::value_ptr(sky.horizonColour));
  glUniform3fv(program.Uniform("uGround"), 1, glm::value_ptr(sky.groundColour));
  glUniform3fv(program.Uniform("uSunDirection"), 1, glm::value_ptr(pass.sunDirection));
  glUniform3fv(program.Uniform("uSunColour"), 1, glm::value_ptr(pass.sunColour));
  glBindVertexArray(gpu.emptyVertexArray);
  // Three vertices without any buffer behind them: the vertex shader has to make the positions
  // itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  gpu.Count(3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Opaque surfaces go first so that their depths hide glows behind them. The glows write no depth
// and are added up, so their order among themselves does not matter.
void DrawLayer(RenderGpu& gpu, const WorldContents& contents, const PassSettings& pass,
               RenderLayer layer) {
  DrawSurfaces(gpu, contents, pass, gpu.surface, gpu.surfaceInstanced, {layer, false, false});
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthMask(GL_FALSE);
  DrawSurfaces(gpu, contents, pass, gpu.surface, gpu.surfaceInstanced, {layer, true, false});
  // Has to be back on before the next depth clear, which would otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void DrawWorld(RenderGpu& gpu, const WorldContents& contents, const Camera& camera,
               const Light* sun, const Sky* sky, glm::ivec2 size) {
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 projection = camera.ProjectionMatrix(aspect);
  const Transform& eye = camera.GetTransform();

  PassSettings pass;
  pass.viewProjection = projection * view;
  pass.eye = eye.Position();
  // Serves only as a source of default colours; it is not in the renderer's list, and no sky is
  // drawn for it.
  const Sky fallback;
  const Sky& look = sky ? *sky : fallback;
  // Fog takes the horizon's colour, so distant surfaces fade into the sky behind them.
  pass.fogColour = look.horizonColour;
  // Halfway between horizon and zenith, dimmed: channels of 0.8 and 0.4 give 0.6 * 0.75 = 0.45.
  pass.skyColour = glm::mix(look.horizonColour, look.zenithColour, 0.5f) * 0.75f;
  pass.groundColour = look.groundColour;
  if (sky) {
    pass.fog = {sky->fogStart, sky->fogEnd};
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The camera's view is mirrored into the engine's left-handed axes (Camera::ViewMatrix).
  glFrontFace(GL_CW);
  if (sun) {
    pass.sunDirection = -sun->GetTransform().Forward();
    pass.sunColour = sun->colour * sun->intensity;
    // A distance of 0 or less turns the shadows off, and keeps SunViewProjection from dividing by
    // a zero texel size.
    if (sun->shadowDistance > 0.0f) {
      // Moves the box ahead of the eye, where the view needs it: with distance 100 the centre lies
      // 35 in front, which leaves only about 15 behind the camera.
      const glm::vec3 focus = pass.eye + eye.Forward() * (sun->shadowDistance * 0.35f);
      const glm::mat4 sunViewProjection = SunViewProjection(*sun, focus, sun->shadowDistance);
      DrawShadows(gpu, contents, sunViewProjection);
      // Clip coordinates run from -1 to 1 and texture coordinates and depths from 0 to 1: halving
      // and then adding 0.5 takes -1 to 0 and 1 to 1.
      const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
      pass.shadowMatrix = toTexture * sunViewProjection;
      pass.shadows = true;
    }
  }

  // DrawShadows leaves its own framebuffer and viewport set, so both are set again here.
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.frameBuffer);
  glViewport(0, 0, size.x, size.y);
  glActiveTexture(GL_TEXTURE0);
  // Bound anew each frame, because DrawUi puts the atlas on the same unit.
  glBindTexture(GL_TEXTURE_2D, gpu.shadowTexture);
  glClearColor(look.horizonColour.r, look.horizonColour.g, look.horizonColour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (sky) {
    DrawSky(gpu, *sky, pass, view, projection);
  }
  DrawLayer(gpu, contents, pass, RenderLayer::World);

  // The weapon in hand: its own depth and a fixed field of view, lit by the same sun.
  glClear(GL_DEPTH_BUFFER_BIT);
  // Copies the world pass, so sun, ambient light and shadows match; the camera's view matrix is
  // reused, and only projection and fog differ.
  PassSettings held = pass;
  held.viewProjection =
      glm::perspective(glm::radians(kViewLayerFieldOfView), aspect, kViewLayerNear, kViewLayerFar) *
      view;
  held.fog = {0.0f, 0.0f};
  DrawLayer(gpu, contents, held, RenderLayer::View);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void DrawUi(RenderGpu& gpu, glm::vec2 screen, const UiDrawList& ui,
            const std::optional<std::string>& statsLine) {
  if (!gpu.painter) {
    return;
  }
  UiPainter& painter = *gpu.painter;
  painter.Begin(screen);
  painter.Paint(ui);
  if (statsLine) {
    const Rect box{8.0f, screen.y - 34.0f, 520.0f, 26.0f};
    painter.PaintRect(box, {0.0f, 0.0f, 0.0f, 0.6f});
    painter.PaintText(*statsLine, {box.x + 8.0f, box.y, box.width - 16.0f, box.height}, 16,
                      {1.0f, 1.0f, 0.6f, 1.0f}, static_cast<int>(TextAlignment::MiddleLeft));
  }
  const std::vector<UiVertex>& vertices = painter.Vertices();
  if (vertices.empty()) {
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GlProgram& program = gpu.ui;
  glUseProgram(program.Id());
  glUniform2f(program.Uniform("uScreen"), screen.x, screen.y);
  glUniform1i(program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu.atlas.Texture());
  glBindVertexArray(gpu.uiVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.uiVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  gpu.Count(static_cast<std::int64_t>(vertices.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace

void Renderer::DrawFrame() {
  const auto started = std::chrono::steady_clock::now();
  RenderGpu& gpu = *gpu_;
  gpu.drawCalls = 0;
  gpu.triangles = 0;
  const glm::vec2 screen{static_cast<float>(size_.x), static_cast<float>(size_.y)};
  auto* events = engine_.Find<EventSystem>();
  const UiDrawList noUi;
  const UiDrawList& ui = events ? events->BuildDrawList() : noUi;

  const auto best =
      std::max_element(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth < b->depth;  // first among equals wins
      });
  const Camera* camera = best == cameras_.end() ? nullptr : *best;
  const Light* sun = lights_.empty() ? nullptr : lights_.front();
  const Sky* sky = skies_.empty() ? nullptr : skies_.front();

  glBindFramebuffer(GL_FRAMEBUFFER, gpu.frameBuffer);
  glViewport(0, 0, size_.x, size_.y);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (camera) {
    DrawWorld(gpu, WorldContents{meshes_, batches_}, *camera, sun, sky, size_);
  } else {
    glClearColor(kNoCameraColour.r, kNoCameraColour.g, kNoCameraColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  DrawUi(gpu, screen, ui, statsShown_ ? std::optional<std::string>(StatsLine()) : std::nullopt);

  const auto finished = std::chrono::steady_clock::now();
  stats_.drawCalls = gpu.drawCalls;
  stats_.triangles = gpu.triangles;
  stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(finished - started).count();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.frameBuffer);
  if (present_) {
    present_();
  }
}

void Renderer::BlitTo(glm::ivec2 target) const {
  // Sets only the source: the caller must have bound the framebuffer to draw into. The picture is
  // stretched to `target`, whatever its proportions.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->frameBuffer);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT,
                    target == size_ ? GL_NEAREST : GL_LINEAR);
}

Picture Renderer::ReadFrame() const {
  Picture picture;
  picture.width = size_.x;
  picture.height = size_.y;
  const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size_.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->frameBuffer);
  // Rows are read without padding, matching the row size used here.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  for (int y = 0; y < size_.y; ++y) {
    // GL returns the bottom row first and Picture starts at the top: with a height of 3, row 0 is
    // taken from row 2.
    std::copy_n(&bottomUp[static_cast<std::size_t>(size_.y - 1 - y) * row], row,
                &picture.rgba[static_cast<std::size_t>(y) * row]);
  }
  // The frame's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = 255;
  }
  return picture;
}

// Saves the last frame drawn, UI included; a failure from WritePng is passed on.
Result<void> Renderer::SaveScreenshot(const std::filesystem::path& path) const {
  return WritePng(path, ReadFrame());
}

std::string Renderer::StatsLine() const {
  char line[160];
  // snprintf stops at the size of `line`, so a longer text would be cut off, not overflow.
  std::snprintf(line, sizeof line, "frame %.1f ms   render %.2f ms   %d draws   %lld triangles",
                frameSeconds_ * 1000.0, stats_.cpuMilliseconds, stats_.drawCalls,
                static_cast<long long>(stats_.triangles));
  return line;
}

}  // namespace engine
