#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

#include <epoxy/gl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/InstancedBatch.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PipelineState.h"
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

constexpr int kShadowMapSide = 2048;
constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
// The weapon in hand keeps its own view whatever the scope does to the camera's.
constexpr float kViewLayerFieldOfView = 55.0f;
constexpr float kViewLayerNear = 0.02f;
constexpr float kViewLayerFar = 10.0f;
// Picture when no camera draws (the menus cover it with their own panels).
constexpr glm::vec3 kNoCameraColour{0.05f, 0.07f, 0.05f};

// Uniform locations of one surface program, looked up once.
struct SurfaceUniforms {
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
  GlProgram program;
  SurfaceUniforms uniforms;
  SurfaceProgram(const char* name, const char* fragment, const char* defines)
      : program(name, shaders::kSurfaceVertex, fragment, defines), uniforms(program) {}
};

// What every surface of one pass shares.
struct PassSettings {
  glm::mat4 viewProjection{1.0f};
  glm::mat4 shadowMatrix{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};
  glm::vec3 sunColour{0.0f};
  glm::vec3 skyColour{0.55f};
  glm::vec3 groundColour{0.35f};
  glm::vec3 fogColour{0.7f};
  glm::vec2 fog{0.0f};
  bool shadows = false;
};

// Posed parts can swing out of their rest box: room for them in the culling sphere.
constexpr float kPosedSlack = 1.5f;

template <class T>
void Erase(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// One draw of a surface list, as the scene walk found it.
struct SurfaceDraw {
  unsigned vertexArray = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // Copies of an instanced batch; 0: one plain draw at `model`.
  int instances = 0;
  glm::mat4 model{1.0f};
  // The mesh renderer's own pose, alive until the scene changes; null: unposed.
  const std::vector<glm::mat4>* pose = nullptr;
  glm::vec3 tint{1.0f};
  float alpha = 1.0f;
  int shading = 0;
};

// The passes of one frame with the draws the scene walk found for each.
struct FramePlan {
  // A camera draws the world; without one the frame is cleared to kNoCameraColour.
  bool world = false;
  glm::ivec2 size{1};
  bool shadows = false;
  glm::mat4 sunViewProjection{1.0f};
  PassSettings shadowPass;
  std::vector<SurfaceDraw> shadowCasters;
  glm::vec3 clearColour{kNoCameraColour};
  bool sky = false;
  glm::mat4 skyInverseViewProjection{1.0f};
  glm::vec3 zenith{0.0f}, horizon{0.0f}, below{0.0f};
  PassSettings view;
  std::vector<SurfaceDraw> opaque, additive;
  PassSettings held;
  std::vector<SurfaceDraw> heldOpaque, heldAdditive;
  glm::vec2 screen{1.0f};
};

}  // namespace

struct RenderGpu {
  SurfaceProgram surface{"surface", shaders::kSurfaceFragment, ""};
  SurfaceProgram surfaceInstanced{"instanced surface", shaders::kSurfaceFragment,
                                  "#define INSTANCED\n"};
  SurfaceProgram depth{"shadow", shaders::kDepthFragment, ""};
  SurfaceProgram depthInstanced{"instanced shadow", shaders::kDepthFragment, "#define INSTANCED\n"};
  GlProgram sky{"sky", shaders::kScreenVertex, shaders::kSkyFragment};
  GlProgram ui{"UI", shaders::kUiVertex, shaders::kUiFragment};
  GpuMeshes meshes;
  UiAtlas atlas;
  std::unique_ptr<Font> font;
  std::unique_ptr<UiPainter> painter;
  unsigned emptyVertexArray = 0;
  unsigned uiVertexArray = 0;
  unsigned uiVertexBuffer = 0;
  unsigned frameBuffer = 0;
  unsigned colourBuffer = 0;
  unsigned depthBuffer = 0;
  unsigned shadowFrameBuffer = 0;
  unsigned shadowTexture = 0;
  // Each batch's copies measured once, again after MarkChanged.
  struct CopySpheres {
    unsigned version = 0;
    std::weak_ptr<const MeshData> mesh;
    std::vector<Bounds> spheres;
  };
  std::unordered_map<const InstancedBatch*, CopySpheres> copySpheres;
  VisibleCopies visible;
  FramePlan plan;
  int drawCalls = 0;
  std::int64_t triangles = 0;

  const std::vector<Bounds>& SpheresOf(const InstancedBatch& batch) {
    CopySpheres& entry = copySpheres[&batch];
    if (entry.version != batch.Version() || entry.mesh.lock() != batch.mesh ||
        entry.spheres.size() != batch.instances.size()) {
      entry.version = batch.Version();
      entry.mesh = batch.mesh;
      entry.spheres.clear();
      for (const glm::mat4& placement : batch.instances) {
        entry.spheres.push_back(
            SphereAround(batch.mesh->boundsMin, batch.mesh->boundsMax, placement));
      }
    }
    return entry.spheres;
  }

  void Count(std::int64_t indexCount, std::int64_t instances = 1) {
    ++drawCalls;
    triangles += indexCount / 3 * instances;
  }
};

Result<std::unique_ptr<Renderer>> Renderer::Create(Engine& engine, glm::ivec2 size,
                                                   std::function<void()> present) {
  try {
    return std::unique_ptr<Renderer>(new Renderer(engine, size, std::move(present)));
  } catch (const ShaderError& error) {
    return Failure{error.what()};
  }
}

Renderer::Renderer(Engine& engine, glm::ivec2 size, std::function<void()> present)
    : engine_(engine),
      size_(size),
      present_(std::move(present)),
      gpu_(std::make_unique<RenderGpu>()) {
  RenderGpu& gpu = *gpu_;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  engine_.GetLog().Info(std::string("Drawing with ") + (version ? version : "an unnamed OpenGL"));
  glGenVertexArrays(1, &gpu.emptyVertexArray);
  glGenVertexArrays(1, &gpu.uiVertexArray);
  glGenBuffers(1, &gpu.uiVertexBuffer);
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &gpu.shadowFrameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFrameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.shadowTexture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);

  glGenFramebuffers(1, &gpu.frameBuffer);
  glGenRenderbuffers(1, &gpu.colourBuffer);
  glGenRenderbuffers(1, &gpu.depthBuffer);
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
  if (gpu.font) {
    gpu.painter = std::make_unique<UiPainter>(engine_, gpu.atlas, *gpu.font);
  }
}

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
  size_ = glm::max(size, glm::ivec2(1));
  RenderGpu& gpu = *gpu_;
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.colourBuffer);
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

// The old scene is gone by now: what it alone held on the GPU goes with it, and the memory the
// driver kept for it goes back to the system instead of waiting in the allocator's free lists.
void Renderer::OnSceneLoaded() {
  gpu_->meshes.Sweep();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void Renderer::Add(MeshRenderer& renderer) { meshes_.push_back(&renderer); }
void Renderer::Remove(MeshRenderer& renderer) { Erase(meshes_, renderer); }
void Renderer::Add(InstancedBatch& batch) { batches_.push_back(&batch); }
void Renderer::Remove(InstancedBatch& batch) {
  Erase(batches_, batch);
  gpu_->meshes.Forget(batch);
  gpu_->copySpheres.erase(&batch);
}
void Renderer::Add(Camera& camera) { cameras_.push_back(&camera); }
void Renderer::Remove(Camera& camera) { Erase(cameras_, camera); }
void Renderer::Add(Light& light) { lights_.push_back(&light); }
void Renderer::Remove(Light& light) { Erase(lights_, light); }
void Renderer::Add(Sky& sky) { skies_.push_back(&sky); }
void Renderer::Remove(Sky& sky) { Erase(skies_, sky); }

namespace {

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
  glUniform1i(u.shadowMap, 0);
}

int ShadingNumber(Shading shading) { return static_cast<int>(shading); }

}  // namespace

namespace {

// What the world passes draw.
struct WorldContents {
  const std::vector<MeshRenderer*>& meshes;
  const std::vector<InstancedBatch*>& batches;
  const DetailRange& detail;
};

// Which surfaces one pass draws.
struct SurfaceFilter {
  RenderLayer layer = RenderLayer::World;
  bool additive = false;
  bool shadowCasters = false;
};

bool Wanted(const Material& material, const SurfaceFilter& filter) {
  if (filter.shadowCasters) {
    return material.castsShadows && material.layer == RenderLayer::World &&
           material.shading != Shading::Additive;
  }
  return material.layer == filter.layer &&
         (material.shading == Shading::Additive) == filter.additive;
}

// Adds the draws of `mesh` where `frustum` sees it: the whole mesh, or its visible parts with
// neighbouring runs joined into one draw.
void PlanVisibleParts(const MeshData& data, const GpuMesh& mesh, const Frustum& frustum,
                      SurfaceDraw draw, std::vector<SurfaceDraw>& out) {
  if (data.parts.empty()) {
    draw.indexCount = static_cast<std::uint32_t>(mesh.indexCount);
    out.push_back(draw);
    return;
  }
  draw.indexCount = 0;
  const auto flush = [&] {
    if (draw.indexCount > 0) {
      out.push_back(draw);
    }
    draw.indexCount = 0;
  };
  for (const MeshPart& part : data.parts) {
    if (!frustum.Sees(SphereAround(part.boundsMin, part.boundsMax, draw.model))) {
      flush();
      continue;
    }
    if (draw.indexCount == 0) {
      draw.firstIndex = part.firstIndex;
    }
    draw.indexCount += part.indexCount;
  }
  flush();
}

// The draws of the wanted mesh renderers and batches that the pass sees, plain ones first;
// `slot` names the pass's own instance buffers (see GpuMeshes::Instanced).
void PlanSurfaces(RenderGpu& gpu, const WorldContents& contents, const PassSettings& pass,
                  const SurfaceFilter& filter, int slot, std::vector<SurfaceDraw>& out) {
  out.clear();
  const Frustum frustum(pass.viewProjection);
  for (MeshRenderer* renderer : contents.meshes) {
    if (!renderer->mesh || !Wanted(renderer->material, filter)) {
      continue;
    }
    SurfaceDraw draw;
    draw.model = renderer->GetTransform().LocalToWorld();
    const MeshData& data = *renderer->mesh;
    Bounds bounds = SphereAround(data.boundsMin, data.boundsMax, draw.model);
    if (renderer->IsPosed()) {
      bounds.radius *= kPosedSlack;
    }
    if (!frustum.Sees(bounds)) {
      continue;
    }
    renderer->UpdatePose();
    const GpuMesh& mesh = gpu.meshes.Of(renderer->mesh);
    draw.vertexArray = mesh.vertexArray;
    draw.pose = renderer->pose.empty() ? nullptr : &renderer->pose;
    draw.tint = renderer->colour;
    draw.alpha = renderer->alpha;
    draw.shading = ShadingNumber(renderer->material.shading);
    PlanVisibleParts(data, mesh, frustum, draw, out);
  }
  for (const InstancedBatch* batch : contents.batches) {
    if (!batch->mesh || batch->instances.empty() || !Wanted(batch->material, filter)) {
      continue;
    }
    SelectCopies(frustum, pass.eye, contents.detail, batch->farMesh != nullptr, batch->instances,
                 gpu.SpheresOf(*batch), gpu.visible);
    const std::array<std::pair<const Mesh*, const std::vector<glm::mat4>*>, 2> levels{
        {{&batch->mesh, &gpu.visible.near}, {&batch->farMesh, &gpu.visible.far}}};
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const auto [levelMesh, copies] = levels[level];
      if (copies->empty()) {
        continue;
      }
      const GpuMesh& mesh =
          gpu.meshes.Instanced(*batch, slot * 2 + static_cast<int>(level), *levelMesh, *copies);
      SurfaceDraw draw;
      draw.vertexArray = mesh.vertexArray;
      draw.indexCount = static_cast<std::uint32_t>(mesh.indexCount);
      draw.instances = static_cast<int>(copies->size());
      draw.tint = batch->colour;
      draw.shading = ShadingNumber(batch->material.shading);
      out.push_back(draw);
    }
  }
}

// Submits `draws` with `plain` and `instanced` (surface or depth programs) in the state of
// `kind`.
void SubmitSurfaces(RenderGpu& gpu, const std::vector<SurfaceDraw>& draws, const PassSettings& pass,
                    SurfaceProgram& plain, SurfaceProgram& instanced, DrawKind kind) {
  const SurfaceProgram* bound = nullptr;
  for (const SurfaceDraw& draw : draws) {
    SurfaceProgram& program = draw.instances > 0 ? instanced : plain;
    const SurfaceUniforms& u = program.uniforms;
    if (bound != &program) {
      Apply(StateOf(kind, program.program.Id()));
      SetPass(u, pass);
      bound = &program;
    }
    glBindVertexArray(draw.vertexArray);
    glUniform3fv(u.tint, 1, glm::value_ptr(draw.tint));
    glUniform1f(u.alpha, draw.alpha);
    glUniform1i(u.shading, draw.shading);
    if (draw.instances > 0) {
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                              nullptr, draw.instances);
      gpu.Count(draw.indexCount, draw.instances);
      continue;
    }
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniform1i(u.posed, draw.pose ? 1 : 0);
    if (draw.pose) {
      const auto count = std::min<std::size_t>(draw.pose->size(), kMaxPoseNodes);
      glUniformMatrix4fv(u.nodes, static_cast<GLsizei>(count), GL_FALSE,
                         glm::value_ptr(draw.pose->front()));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(draw.firstIndex) *
                                           sizeof(std::uint32_t)));
    gpu.Count(draw.indexCount);
  }
  glBindVertexArray(0);
}

// The sun's view of the ground around the camera: an orthographic box `distance` metres
// across, moved in whole shadow-map texels so that shadow edges do not crawl as the player
// walks.
glm::mat4 SunViewProjection(const Light& sun, glm::vec3 focus, float distance) {
  const glm::vec3 towardsLight = -sun.GetTransform().Forward();
  const glm::vec3 up = std::abs(towardsLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float half = distance * 0.5f;
  const float depth = 300.0f;
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -towardsLight, up);
  glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
  const float texel = distance / kShadowMapSide;
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const glm::mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half,
                                          centre.y + half, -centre.z - depth, -centre.z + depth);
  return projection * view;
}

// Instance buffers of each pass (GpuMeshes::Instanced takes two per pass, one per level).
enum PassSlot : int { kShadowSlot, kOpaqueSlot, kAdditiveSlot, kHeldOpaqueSlot, kHeldAdditiveSlot };

// The sun's box, the view and the view layer of the camera, with what each of them sees.
void PlanWorld(RenderGpu& gpu, const WorldContents& contents, const Camera& camera,
               const Light* sun, const Sky* sky, FramePlan& plan) {
  const float aspect = static_cast<float>(plan.size.x) / static_cast<float>(plan.size.y);
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 projection = camera.ProjectionMatrix(aspect);
  const Transform& eye = camera.GetTransform();

  PassSettings& pass = plan.view;
  pass = PassSettings{};
  pass.viewProjection = projection * view;
  pass.eye = eye.Position();
  const Sky fallback;
  const Sky& look = sky ? *sky : fallback;
  pass.fogColour = look.horizonColour;
  pass.skyColour = glm::mix(look.horizonColour, look.zenithColour, 0.5f) * 0.75f;
  pass.groundColour = look.groundColour;
  if (sky) {
    pass.fog = {sky->fogStart, sky->fogEnd};
  }
  plan.shadows = false;
  plan.shadowCasters.clear();
  if (sun) {
    pass.sunDirection = -sun->GetTransform().Forward();
    pass.sunColour = sun->colour * sun->intensity;
    if (sun->shadowDistance > 0.0f) {
      const glm::vec3 focus = pass.eye + eye.Forward() * (sun->shadowDistance * 0.35f);
      plan.sunViewProjection = SunViewProjection(*sun, focus, sun->shadowDistance);
      plan.shadowPass = PassSettings{};
      plan.shadowPass.viewProjection = plan.sunViewProjection;
      // Detail is chosen by the distance from the player's eye, as in the view.
      plan.shadowPass.eye = pass.eye;
      PlanSurfaces(gpu, contents, plan.shadowPass, {RenderLayer::World, false, true}, kShadowSlot,
                   plan.shadowCasters);
      const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
      pass.shadowMatrix = toTexture * plan.sunViewProjection;
      pass.shadows = true;
      plan.shadows = true;
    }
  }
  plan.clearColour = look.horizonColour;
  plan.sky = sky != nullptr;
  // Direction only: the sky is infinitely far.
  plan.skyInverseViewProjection = glm::inverse(projection * glm::mat4(glm::mat3(view)));
  plan.zenith = look.zenithColour;
  plan.horizon = look.horizonColour;
  plan.below = look.groundColour;
  PlanSurfaces(gpu, contents, pass, {RenderLayer::World, false, false}, kOpaqueSlot, plan.opaque);
  PlanSurfaces(gpu, contents, pass, {RenderLayer::World, true, false}, kAdditiveSlot,
               plan.additive);

  // The weapon in hand: its own depth and a fixed field of view, lit by the same sun.
  plan.held = pass;
  plan.held.viewProjection =
      glm::perspective(glm::radians(kViewLayerFieldOfView), aspect, kViewLayerNear, kViewLayerFar) *
      view;
  plan.held.fog = {0.0f, 0.0f};
  PlanSurfaces(gpu, contents, plan.held, {RenderLayer::View, false, false}, kHeldOpaqueSlot,
               plan.heldOpaque);
  PlanSurfaces(gpu, contents, plan.held, {RenderLayer::View, true, false}, kHeldAdditiveSlot,
               plan.heldAdditive);
}

void SubmitSky(RenderGpu& gpu, const FramePlan& plan) {
  GlProgram& program = gpu.sky;
  Apply(StateOf(DrawKind::Sky, program.Id()));
  glUniformMatrix4fv(program.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(plan.skyInverseViewProjection));
  glUniform3fv(program.Uniform("uZenith"), 1, glm::value_ptr(plan.zenith));
  glUniform3fv(program.Uniform("uHorizon"), 1, glm::value_ptr(plan.horizon));
  glUniform3fv(program.Uniform("uGround"), 1, glm::value_ptr(plan.below));
  glUniform3fv(program.Uniform("uSunDirection"), 1, glm::value_ptr(plan.view.sunDirection));
  glUniform3fv(program.Uniform("uSunColour"), 1, glm::value_ptr(plan.view.sunColour));
  glBindVertexArray(gpu.emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  gpu.Count(3);
}

void SubmitWorld(RenderGpu& gpu, const FramePlan& plan) {
  if (plan.shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFrameBuffer);
    glViewport(0, 0, kShadowMapSide, kShadowMapSide);
    ClearTarget(std::nullopt);
    SubmitSurfaces(gpu, plan.shadowCasters, plan.shadowPass, gpu.depth, gpu.depthInstanced,
                   DrawKind::ShadowCaster);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.frameBuffer);
  glViewport(0, 0, plan.size.x, plan.size.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu.shadowTexture);
  ClearTarget(plan.clearColour);
  if (plan.sky) {
    SubmitSky(gpu, plan);
  }
  SubmitSurfaces(gpu, plan.opaque, plan.view, gpu.surface, gpu.surfaceInstanced, DrawKind::Opaque);
  SubmitSurfaces(gpu, plan.additive, plan.view, gpu.surface, gpu.surfaceInstanced,
                 DrawKind::Additive);
  ClearTarget(std::nullopt);
  SubmitSurfaces(gpu, plan.heldOpaque, plan.held, gpu.surface, gpu.surfaceInstanced,
                 DrawKind::Opaque);
  SubmitSurfaces(gpu, plan.heldAdditive, plan.held, gpu.surface, gpu.surfaceInstanced,
                 DrawKind::Additive);
}

void PaintUi(RenderGpu& gpu, glm::vec2 screen, const UiDrawList& ui,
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
}

void SubmitUi(RenderGpu& gpu, glm::vec2 screen) {
  if (!gpu.painter || gpu.painter->Vertices().empty()) {
    return;
  }
  const std::vector<UiVertex>& vertices = gpu.painter->Vertices();
  GlProgram& program = gpu.ui;
  Apply(StateOf(DrawKind::Ui, program.Id()));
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
}

void Submit(RenderGpu& gpu, const FramePlan& plan) {
  gpu.drawCalls = 0;
  gpu.triangles = 0;
  if (plan.world) {
    SubmitWorld(gpu, plan);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.frameBuffer);
    glViewport(0, 0, plan.size.x, plan.size.y);
    ClearTarget(kNoCameraColour);
  }
  SubmitUi(gpu, plan.screen);
}

}  // namespace

void Renderer::DrawFrame() {
  const auto started = std::chrono::steady_clock::now();
  RenderGpu& gpu = *gpu_;
  FramePlan& plan = gpu.plan;
  plan.size = size_;
  plan.screen = glm::vec2(static_cast<float>(size_.x), static_cast<float>(size_.y));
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
  plan.world = camera != nullptr;
  if (camera) {
    PlanWorld(gpu, WorldContents{meshes_, batches_, detail_}, *camera, sun, sky, plan);
  }
  PaintUi(gpu, plan.screen, ui,
          statsShown_ ? std::optional<std::string>(StatsLine()) : std::nullopt);
  Submit(gpu, plan);
  Finish(started);
}

void Renderer::SubmitLastFrame() {
  const auto started = std::chrono::steady_clock::now();
  Submit(*gpu_, gpu_->plan);
  Finish(started);
}

void Renderer::Finish(std::chrono::steady_clock::time_point started) {
  const auto finished = std::chrono::steady_clock::now();
  stats_.drawCalls = gpu_->drawCalls;
  stats_.triangles = gpu_->triangles;
  stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(finished - started).count();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->frameBuffer);
  if (present_) {
    present_();
  }
}

void Renderer::BlitTo(glm::ivec2 target) const {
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
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  for (int y = 0; y < size_.y; ++y) {
    std::copy_n(&bottomUp[static_cast<std::size_t>(size_.y - 1 - y) * row], row,
                &picture.rgba[static_cast<std::size_t>(y) * row]);
  }
  // The frame's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = 255;
  }
  return picture;
}

Result<void> Renderer::SaveScreenshot(const std::filesystem::path& path) const {
  return WritePng(path, ReadFrame());
}

std::string Renderer::StatsLine() const {
  char line[160];
  std::snprintf(line, sizeof line, "frame %.1f ms   render %.2f ms   %d draws   %lld triangles",
                frameSeconds_ * 1000.0, stats_.cpuMilliseconds, stats_.drawCalls,
                static_cast<long long>(stats_.triangles));
  return line;
}

}  // namespace engine
