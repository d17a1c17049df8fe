#include "engine/render/AnimatedModel.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Searches the first layer only, by name; null without a graph, a layer or a match.
const AnimatorState* CurrentState(const Animator& animator) {
  const AnimatorGraph* graph = animator.Graph();
  if (!graph || graph->layers.empty()) {
    return nullptr;
  }
  const std::string& name = animator.CurrentStateName(0);
  for (const AnimatorState& state : graph->layers.front().states) {
    if (state.name == name) {
      return &state;
    }
  }
  return nullptr;
}

}  // namespace

void AnimatedModel::Start() {
  animator_ = GetComponent<Animator>();
  Update();
}

void AnimatedModel::Update() {
  MeshRenderer* renderer = target.Get();
  if (!model || !renderer) {
    return;
  }
  const Animator* animator = animator_.Get();
  const AnimatorState* state = animator ? CurrentState(*animator) : nullptr;
  float seconds = 0.0f;
  if (state) {
    if (state->name != lastState_) {
      lastState_ = state->name;
      animation_ = model->FindAnimation(state->clip.name.empty() ? state->name : state->clip.name);
      if (!animation_) {
        animation_ = model->FindAnimation(state->name);
      }
    }
    if (animation_) {
      float share = animator->NormalizedTime(0);
      share = state->clip.loop ? share - std::floor(share) : std::min(share, 1.0f);
      seconds = share * model->Animations()[static_cast<std::size_t>(*animation_)].length;
    }
  } else {
    lastState_.clear();
    animation_.reset();
  }
  renderer->RequestPose(model, animation_, seconds);
}

MeshRenderer& ShowModel(Object& object, std::shared_ptr<const Model> model) {
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.mesh = model->PosableMesh();
  auto& animated = object.AddComponent<AnimatedModel>();
  animated.model = std::move(model);
  animated.target = renderer;
  return renderer;
}

}  // namespace engine
