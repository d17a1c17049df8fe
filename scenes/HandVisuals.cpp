#include "scenes/HandVisuals.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "kit/GrenadeThrower.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace scenes {
namespace {

// Where things sit in hand, in the camera's space (+Z ahead, +X right).
constexpr glm::vec3 kPistolInHand{0.13f, -0.15f, 0.45f};
constexpr glm::vec3 kLongGunInHand{0.15f, -0.2f, 0.42f};
constexpr glm::vec3 kGrenadeInHand{0.15f, -0.15f, 0.4f};
// Frames the muzzle flash stays up after a shot, and how fast a kick settles (per second).
constexpr int kFlashFrames = 3;
constexpr float kKickSettle = 9.0f;
// The scope's ring sits this far ahead of the eye, its opening a little less than the view's
// height (the view layer's field of view is 55 degrees).
constexpr float kScopeDistance = 0.1f;
// A 55 degree view is 0.1 * tan(27.5 degrees) = 0.052 high from centre to edge at this distance,
// so a radius of 0.047 fills about nine tenths of it. Changing kScopeDistance alone would change
// that share.
constexpr float kScopeOpening = 0.047f;

constexpr glm::vec3 kFlashColour{1.0f, 0.75f, 0.3f};
constexpr glm::vec3 kFireballColour{1.0f, 0.5f, 0.12f};

// The bounds have to be worked out first, because the mesh is const once it is shared.
engine::Mesh Share(engine::MeshData data) {
  data.ComputeBounds();
  return std::make_shared<const engine::MeshData>(std::move(data));
}

// Adds a quad twice, once for each side, so it shows whichever way it is seen.
void AddTwoSidedQuad(engine::MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                     glm::vec3 colour) {
  // With +Z ahead, the first side's normal (0, 0, -1) points back at the eye. The normals suit
  // only quads that lie across the Z axis.
  for (const float side : {1.0f, -1.0f}) {
    // Taken before the corners are added, so the indices below point at this side's own four
    // vertices.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& corner : {a, b, c, d}) {
      mesh.vertices.push_back({corner, {0.0f, 0.0f, -side}, colour, 0.0f});
    }
    if (side > 0.0f) {
      mesh.indices.insert(mesh.indices.end(),
                          {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
      // The same corners in the opposite winding, which turns the face round.
      mesh.indices.insert(mesh.indices.end(),
                          {first, first + 2, first + 1, first, first + 3, first + 2});
    }
  }
}

// The scope seen from behind the eyepiece: black all round a round opening, with thin cross
// hairs, in the plane z = 0.
engine::Mesh ScopeOverlayMesh() {
  engine::MeshData mesh;
  const glm::vec3 black{0.0f};
  constexpr int kSegments = 64;
  // Far larger than the view at the scope's distance, so the black reaches past the corners of a
  // wide screen too.
  constexpr float kOuter = 1.0f;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
    // The last segment ends at a full turn, which closes the ring without a gap.
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    const glm::vec3 in0{std::cos(a0) * kScopeOpening, std::sin(a0) * kScopeOpening, 0.0f};
    const glm::vec3 in1{std::cos(a1) * kScopeOpening, std::sin(a1) * kScopeOpening, 0.0f};
    const glm::vec3 out0{std::cos(a0) * kOuter, std::sin(a0) * kOuter, 0.0f};
    const glm::vec3 out1{std::cos(a1) * kOuter, std::sin(a1) * kOuter, 0.0f};
    AddTwoSidedQuad(mesh, in0, out0, out1, in1, black);
  }
  // Half the thickness of a hair, since each one runs from -kHair to +kHair.
  constexpr float kHair = 0.00022f;
  const float r = kScopeOpening;
  AddTwoSidedQuad(mesh, {-r, -kHair, 0}, {r, -kHair, 0}, {r, kHair, 0}, {-r, kHair, 0}, black);
  AddTwoSidedQuad(mesh, {-kHair, -r, 0}, {kHair, -r, 0}, {kHair, r, 0}, {-kHair, r, 0}, black);
  return Share(std::move(mesh));
}

engine::MeshRenderer& AddViewMesh(engine::Object& object, engine::Mesh mesh,
                                  engine::Shading shading) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.shading = shading;
  renderer.material.layer = engine::RenderLayer::View;
  renderer.material.castsShadows = false;
  return renderer;
}

// Dresses the held gun with `model`, whose "Muzzle" node at `muzzle` marks the end of the
// barrel.
void DressGun(engine::Engine& engine, const HeldGun& held, const engine::Model& model, int muzzle,
              const engine::Mesh& flashMesh) {
  engine::Object& gun = *held.gun;
  engine::Object& look = engine.CreateObject(gun.Name() + "Model", &gun);
  const glm::vec3 rest = model.RestMesh()->boundsMax.z < 0.3f ? kPistolInHand : kLongGunInHand;
  look.GetTransform().SetLocalPosition(rest);
  auto& body = AddViewMesh(look, model.RestMesh(), engine::Shading::Lit);
  engine::Object& flashObject = engine.CreateObject("MuzzleFlash", &look);
  const glm::vec3 barrelEnd =
      glm::vec3(model.Pose(std::nullopt, 0.0f)[static_cast<std::size_t>(muzzle)][3]);
  flashObject.GetTransform().SetLocalPosition(barrelEnd + glm::vec3(0.0f, 0.0f, 0.04f));
  flashObject.GetTransform().SetLocalScale({1.0f, 1.0f, 2.2f});
  auto& flash = AddViewMesh(flashObject, flashMesh, engine::Shading::Additive);
  flash.colour = glm::vec3(1.3f);
  flash.SetEnabled(false);
  auto& kick = look.AddComponent<GunKick>();
  kick.body = body;
  kick.flash = flash;
  kick.restPosition = rest;
  if (!held.shot.empty()) {
    auto& shot = look.AddComponent<engine::AudioSource>();
    shot.clip = held.shot;
    kick.shot = shot;
  }
}

}  // namespace

void GunKick::Describe(engine::TypeBuilder<GunKick>& type) {
  type.Name("GunKick")
      .Field("body", &GunKick::body)
      .Field("flash", &GunKick::flash)
      .Field("shot", &GunKick::shot)
      .Field("restPosition", &GunKick::restPosition)
      .Field("kickBack", &GunKick::kickBack)
      .Field("kickUp", &GunKick::kickUp);
}

// Starts from the present count, so shots fired before this component started cause no kick.
void GunKick::Start() {
  if (const auto* weapon = GetObject().GetComponentInParent<kit::WeaponBehavior>()) {
    seenShots_ = weapon->shotsFired;
  }
}

void GunKick::Update() {
  const auto* weapon = GetObject().GetComponentInParent<kit::WeaponBehavior>();
  if (!weapon) {
    return;
  }
  if (weapon->shotsFired != seenShots_) {
    seenShots_ = weapon->shotsFired;
    kick_ = 1.0f;
    flashFrames_ = kFlashFrames;
    if (shot) {
      shot->PlayOneShot(shot->clip);
    }
  } else if (flashFrames_ > 0) {
    --flashFrames_;
  }
  kick_ = std::max(0.0f, kick_ - kKickSettle * GetEngine().Time().DeltaTime() * kick_ - 0.01f);
  engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(restPosition + glm::vec3(0.0f, kickBack * 0.2f, -kickBack) * kick_);
  transform.SetLocalRotation(
      glm::angleAxis(glm::radians(-kickUp * kick_), glm::vec3(1.0f, 0.0f, 0.0f)));
  if (body) {
    body->SetEnabled(!weapon->zoomed);
  }
  if (flash) {
    flash->SetEnabled(flashFrames_ > 0 && !weapon->zoomed);
  }
}

void BlastGlow::Describe(engine::TypeBuilder<BlastGlow>& type) {
  type.Name("BlastGlow")
      .Field("fireball", &BlastGlow::fireball)
      .Field("seconds", &BlastGlow::seconds)
      .Field("radius", &BlastGlow::radius);
}

void BlastGlow::Update() {
  age_ += GetEngine().Time().DeltaTime();
  // The floor of 0.01 keeps a zero duration from dividing by zero. With the defaults, 0.2 seconds
  // gives a share of 0.25, a size of 4 * 0.625 = 2.5 and an alpha of 0.56.
  const float share = std::min(age_ / std::max(seconds, 0.01f), 1.0f);
  // Swells fast, then hangs and fades.
  const float size = radius * (0.25f + 0.75f * std::sqrt(share));
  GetTransform().SetLocalScale(glm::vec3(size));
  if (fireball) {
    fireball->alpha = (1.0f - share) * (1.0f - share);
  }
  if (share >= 1.0f) {
    GetEngine().Destroy(GetObject());
  }
}

void ScopeView::Describe(engine::TypeBuilder<ScopeView>& type) {
  type.Name("ScopeView")
      .Field("camera", &ScopeView::camera)
      .Field("hands", &ScopeView::hands)
      .Field("overlay", &ScopeView::overlay)
      .Field("zoomedFieldOfView", &ScopeView::zoomedFieldOfView)
      .Field("normalFieldOfView", &ScopeView::normalFieldOfView);
}

void ScopeView::Update() {
  const kit::WeaponBehavior* weapon = hands ? hands->Current() : nullptr;
  const bool zoomed = weapon && weapon->zoomed;
  if (camera) {
    camera->fieldOfView = zoomed ? zoomedFieldOfView : normalFieldOfView;
  }
  if (overlay && overlay->ActiveSelf() != zoomed) {
    overlay->SetActive(zoomed);
  }
}

void DressPlayerView(engine::Engine& engine, engine::Object& camera,
                     const std::vector<HeldGun>& guns, engine::Object& grenadeWeapon,
                     kit::GrenadeThrower& thrower, kit::PlayerWeapons& hands) {
  auto* library = engine.Find<engine::ModelLibrary>();
  const engine::Mesh flashMesh = Share(engine::MakeSphere(0.03f, 4, 8, kFlashColour));
  for (const HeldGun& held : guns) {
    const auto model = library ? library->Get(held.model) : nullptr;
    if (!model) {
      continue;
    }
    // Without its muzzle a gun's flash would start anywhere: the model is left out.
    if (const std::optional<int> muzzle = model->FindNode("Muzzle")) {
      DressGun(engine, held, *model, *muzzle, flashMesh);
    } else {
      engine.GetLog().Error("models/" + held.model +
                            ".glb: a weapon needs a \"Muzzle\" node at the end of its barrel");
    }
  }
  if (const auto grenade = library ? library->Get("Grenade") : nullptr) {
    engine::Object& inHand = engine.CreateObject("GrenadeModel", &grenadeWeapon);
    inHand.GetTransform().SetLocalPosition(kGrenadeInHand);
    AddViewMesh(inHand, grenade->RestMesh(), engine::Shading::Lit);

    engine::Object& flying = engine.CreateTemplate("ThrownGrenadeLook");
    auto& body = flying.AddComponent<engine::MeshRenderer>();
    body.mesh = grenade->RestMesh();
    // A little larger than life, so a throw can be followed.
    flying.GetTransform().SetLocalScale(glm::vec3(1.5f));
    thrower.grenadeLook = flying;
  }
  engine::Object& blast = engine.CreateTemplate("BlastLook");
  auto& fireball = blast.AddComponent<engine::MeshRenderer>();
  fireball.mesh = Share(engine::MakeSphere(1.0f, 8, 12, kFireballColour));
  fireball.material.shading = engine::Shading::Additive;
  fireball.material.castsShadows = false;
  fireball.colour = glm::vec3(1.8f);
  auto& glow = blast.AddComponent<BlastGlow>();
  glow.fireball = fireball;
  glow.radius = thrower.blastRadius * 0.5f;
  thrower.blastLook = blast;

  engine::Object& scope = engine.CreateObject("ScopeOverlay", &camera);
  scope.GetTransform().SetLocalPosition({0.0f, 0.0f, kScopeDistance});
  AddViewMesh(scope, ScopeOverlayMesh(), engine::Shading::Unlit);
  scope.SetActive(false);
  auto& view = camera.AddComponent<ScopeView>();
  view.camera = camera.GetComponent<engine::Camera>();
  view.hands = hands;
  view.overlay = scope;
}

}  // namespace scenes
