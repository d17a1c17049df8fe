// Every render component joins the renderer while it is enabled and active, and leaves again.

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedBatch.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"

namespace engine {
namespace {

template <class T>
void Join(T& component) {
  if (Renderer* renderer = component.GetEngine().template Find<Renderer>()) {
    renderer->Add(component);
  }
}

template <class T>
void Leave(T& component) {
  if (Renderer* renderer = component.GetEngine().template Find<Renderer>()) {
    renderer->Remove(component);
  }
}

}  // namespace

void MeshRenderer::RequestPose(const std::shared_ptr<const Model>& model,
                               std::optional<int> animation, float seconds) {
  if (poseModel_ != model) {
    poseModel_ = model;
  }
  poseAnimation_ = animation;
  poseSeconds_ = seconds;
  posePending_ = poseModel_ != nullptr;
}

void MeshRenderer::UpdatePose() {
  if (posePending_) {
    poseModel_->PoseInto(poseAnimation_, poseSeconds_, pose);
    posePending_ = false;
  }
}

void MeshRenderer::OnEnable() { Join(*this); }
void MeshRenderer::OnDisable() { Leave(*this); }
void InstancedBatch::OnEnable() { Join(*this); }
void InstancedBatch::OnDisable() { Leave(*this); }
void Camera::OnEnable() { Join(*this); }
void Camera::OnDisable() { Leave(*this); }
void Light::OnEnable() { Join(*this); }
void Light::OnDisable() { Leave(*this); }
void Sky::OnEnable() { Join(*this); }
void Sky::OnDisable() { Leave(*this); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  const glm::vec3 eye = transform.Position();
  // The engine looks along +Z; the projection looks down -Z. glm's lookAt is right-handed, so
  // its camera-space +x is the engine's left: mirroring camera space puts the engine's Right
  // (+X) on the screen's right. Triangles then wind the other way on screen, so the renderer
  // takes clockwise faces as front faces.
  return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) *
         glm::lookAt(eye, eye + transform.Forward(), transform.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(glm::clamp(fieldOfView, 1.0f, 170.0f)), aspect, nearClip,
                          farClip);
}

}  // namespace engine
