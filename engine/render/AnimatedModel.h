#pragma once
/// Poses a model's parts after its object's animator: the animator's current state names the
/// model's animation, and its clip time says how far into it.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace engine {

class Animator;

/// Each Update, asks for `target`'s pose (MeshRenderer::RequestPose) from the Animator on the
/// same object (the one there when it starts): the model animation named like the current state's
/// clip (or the state), at the same share of its length as the animator is of its clip (looping
/// clips wrap, others hold their last pose). Without an animator, or for a state the model has no
/// animation for, the model stands in its rest pose. Add it after the animator, so it poses what
/// the animator decided this frame.
class AnimatedModel : public Behaviour<AnimatedModel> {
 public:
  std::shared_ptr<const Model> model;
  /// The renderer drawing the model's PosableMesh.
  Ref<MeshRenderer> target;

  static void Describe(TypeBuilder<AnimatedModel>& type) {
    type.Name("AnimatedModel").Field("target", &AnimatedModel::target);
  }

  void Start() override;
  void Update() override;

 private:
  Ref<Animator> animator_;  // found when it starts
  std::string lastState_;
  std::optional<int> animation_;
};

/// Shows `model` on `object`: a MeshRenderer with its posable mesh, and an AnimatedModel that
/// poses it after the object's animator. Returns the renderer.
MeshRenderer& ShowModel(Object& object, std::shared_ptr<const Model> model);

}  // namespace engine
