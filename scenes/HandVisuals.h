#pragma once
/// What the player holds and looks through: the weapon in hand drawn on the view layer with its
/// muzzle flash and recoil, the grenade in hand, thrown grenades and their blasts, and the
/// sniper's scope.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Camera;
class Engine;
class MeshRenderer;
}  // namespace engine

namespace kit {
class GrenadeThrower;
class PlayerWeapons;
}  // namespace kit

namespace scenes {

/// On a weapon's model, below the weapon's object: each shot of the WeaponBehavior above it
/// kicks the model back and up, shows `flash` for a few frames and sounds `shot`; the model
/// hides while its scope is in use.
class GunKick : public engine::Behaviour<GunKick> {
 public:
  /// The weapon's model and its muzzle flash.
  engine::Ref<engine::MeshRenderer> body;
  engine::Ref<engine::MeshRenderer> flash;
  /// Plays its clip once per shot (overlapping, for automatic fire); none: a silent gun.
  engine::Ref<engine::AudioSource> shot;
  /// Where the model rests in the hand, in the camera's space.
  glm::vec3 restPosition{0.0f};
  /// Metres back and degrees up at the height of a kick.
  float kickBack = 0.06f;
  float kickUp = 7.0f;

  static void Describe(engine::TypeBuilder<GunKick>& type);

  void Start() override;
  void Update() override;

 private:
  std::int32_t seenShots_ = 0;
  float kick_ = 0.0f;
  int flashFrames_ = 0;
};

/// A blast's fireball: grows to `radius` and fades out over `seconds`, then removes its object.
class BlastGlow : public engine::Behaviour<BlastGlow> {
 public:
  engine::Ref<engine::MeshRenderer> fireball;
  float seconds = 0.8f;
  float radius = 4.0f;

  static void Describe(engine::TypeBuilder<BlastGlow>& type);

  void Update() override;

 private:
  float age_ = 0.0f;
};

/// On the player's camera: while the weapon in hand is zoomed, narrows the camera's field of
/// view to `zoomedFieldOfView` and shows `overlay` (the scope's ring and cross hairs); else the
/// camera has `normalFieldOfView`.
class ScopeView : public engine::Behaviour<ScopeView> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<kit::PlayerWeapons> hands;
  engine::Ref<engine::Object> overlay;
  float zoomedFieldOfView = 12.0f;
  /// The field of view out of the scope (the player's setting), degrees.
  float normalFieldOfView = 60.0f;

  static void Describe(engine::TypeBuilder<ScopeView>& type);

  void Update() override;
};

/// A gun of the player's, with the name of the model it shows in hand and of the clip its shots
/// sound (empty: none).
struct HeldGun {
  engine::Object* gun;
  std::string model;
  std::string shot;
};

/// Dresses the player's camera: each gun's model in hand with its flash and kick, the grenade in
/// hand on `grenadeWeapon`, the looks of thrown grenades and their blasts on `thrower`, and the
/// scope. Models that cannot be read (or no model library) leave their part unseen, and so does a
/// gun's model without a "Muzzle" node (with a line in the log naming the file).
void DressPlayerView(engine::Engine& engine, engine::Object& camera,
                     const std::vector<HeldGun>& guns, engine::Object& grenadeWeapon,
                     kit::GrenadeThrower& thrower, kit::PlayerWeapons& hands);

}  // namespace scenes
