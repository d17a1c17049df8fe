#pragma once
/// A character's ragdoll: its bones handed to the physics simulation at death and given back
/// to animation at respawn.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Thornvale {

class Ragdoll : public engine::Behaviour<Ragdoll> {
 public:
  /// Bone objects, each with a Rigidbody.
  std::vector<engine::Ref<engine::Object>> m_Bones;
  /// Bones taken out of the character's hierarchy while the ragdoll falls.
  std::vector<engine::Ref<engine::Object>> m_BonesToReparent;
  /// Layer of the bones while they fall, and while animated (names of the engine's layers).
  std::string m_RagdollLayer;
  std::string m_NormalLayer;

  static void Describe(engine::TypeBuilder<Ragdoll>& type) {
    type.Name("Ragdoll")
        .Field("m_Bones", &Ragdoll::m_Bones)
        .Field("m_BonesToReparent", &Ragdoll::m_BonesToReparent)
        .Field("m_RagdollLayer", &Ragdoll::m_RagdollLayer)
        .Field("m_NormalLayer", &Ragdoll::m_NormalLayer);
  }

  /// Bones become dynamic bodies on the ragdoll layer; the listed bones leave their parents,
  /// keeping their place in the world.
  void Enable();
  /// Bones become kinematic again on the normal layer; re-parented bones go back to their
  /// parents.
  void Disable();

 private:
  void SetBones(bool simulated, const std::string& layer);

  std::vector<std::pair<engine::Ref<engine::Object>, engine::Ref<engine::Object>>> m_Reparented;
};

}  // namespace Thornvale
