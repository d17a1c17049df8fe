#include "engine/render/PipelineState.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

void Enable(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

}  // namespace

PipelineState StateOf(DrawKind kind, unsigned program) {
  PipelineState state;
  state.program = program;
  switch (kind) {
    case DrawKind::ShadowCaster:
      state.depthTest = true;
      state.depthWrite = true;
      // Thin parts (leaves, ears) have no back: both sides go into the map.
      state.polygonOffset = true;
      break;
    case DrawKind::Sky:
      break;
    case DrawKind::Opaque:
      state.depthTest = true;
      state.depthWrite = true;
      state.cullBackFaces = true;
      break;
    case DrawKind::Additive:
      state.depthTest = true;
      state.cullBackFaces = true;
      state.blend = Blend::Add;
      break;
    case DrawKind::Ui:
      state.blend = Blend::Alpha;
      break;
  }
  return state;
}

void Apply(const PipelineState& state) {
  Enable(GL_DEPTH_TEST, state.depthTest);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  Enable(GL_CULL_FACE, state.cullBackFaces);
  glCullFace(GL_BACK);
  glFrontFace(state.clockwiseFront ? GL_CW : GL_CCW);
  Enable(GL_POLYGON_OFFSET_FILL, state.polygonOffset);
  glPolygonOffset(2.0f, 4.0f);
  switch (state.blend) {
    case Blend::Off:
      glDisable(GL_BLEND);
      break;
    case Blend::Add:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      // Colour over what is behind; the frame's alpha keeps coverage for the screenshot.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  glUseProgram(state.program);
}

void ClearTarget(std::optional<glm::vec3> colour) {
  glDepthMask(GL_TRUE);
  if (colour) {
    glClearColor(colour->r, colour->g, colour->b, 1.0f);
  }
  glClear(GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0u));
}

}  // namespace engine
