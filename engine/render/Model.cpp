#include "engine/render/Model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Scales first, then rotates, then moves: with scale 2 and translation 10 a point at 1 lands on
// 12, not 22.
glm::mat4 Compose(glm::vec3 translation, glm::quat rotation, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

// The channel's value at `seconds`: held before the first and after the last key.
glm::vec4 Sample(const AnimationChannel& channel, float seconds) {
  const std::vector<float>& times = channel.times;
  // Finds the first key later than `seconds`, so a time exactly on a key takes that key's value.
  const auto after = std::upper_bound(times.begin(), times.end(), seconds);
  if (after == times.begin()) {
    return channel.values.front();
  }
  if (after == times.end()) {
    return channel.values.back();
  }
  const auto next = static_cast<std::size_t>(after - times.begin());
  const std::size_t previous = next - 1;
  if (channel.step) {
    return channel.values[previous];
  }
  const float span = times[next] - times[previous];
  // With keys at 0, 0.5 and 1 and `seconds` 0.6, previous is 1, next is 2 and t is 0.2.
  const float t = span > 0.0f ? (seconds - times[previous]) / span : 0.0f;
  const glm::vec4 from = channel.values[previous];
  const glm::vec4 to = channel.values[next];
  if (channel.property != AnimationChannel::Property::Rotation) {
    return glm::mix(from, to, t);
  }
  // Keys store w last, while glm's constructor takes it first.
  const glm::quat a(from.w, from.x, from.y, from.z);
  const glm::quat b(to.w, to.x, to.y, to.z);
  const glm::quat blended = glm::slerp(a, b, t);
  return {blended.x, blended.y, blended.z, blended.w};
}

}  // namespace

std::optional<int> Model::FindNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

std::optional<int> Model::FindAnimation(std::string_view name) const {
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    if (animations_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

std::vector<glm::mat4> Model::Pose(std::optional<int> animation, float seconds) const {
  std::vector<glm::mat4> pose;
  PoseInto(animation, seconds, pose);
  return pose;
}

void Model::PoseInto(std::optional<int> animation, float seconds,
                     std::vector<glm::mat4>& out) const {
  struct Local {
    glm::vec3 translation;
    glm::quat rotation;
    glm::vec3 scale;
  };
  // Kept between calls, so that posing allocates nothing once it has seen the largest model.
  thread_local std::vector<Local> locals;
  locals.clear();
  for (const ModelNode& node : nodes_) {
    locals.push_back({node.translation, node.rotation, node.scale});
  }
  if (animation && *animation >= 0 && *animation < static_cast<int>(animations_.size())) {
    const ModelAnimation& clip = animations_[static_cast<std::size_t>(*animation)];
    const float time = std::clamp(seconds, 0.0f, clip.length);
    for (const AnimationChannel& channel : clip.channels) {
      const glm::vec4 value = Sample(channel, time);
      Local& local = locals[static_cast<std::size_t>(channel.node)];
      switch (channel.property) {
        case AnimationChannel::Property::Translation:
          local.translation = glm::vec3(value);
          break;
        case AnimationChannel::Property::Rotation:
          local.rotation = glm::normalize(glm::quat(value.w, value.x, value.y, value.z));
          break;
        case AnimationChannel::Property::Scale:
          local.scale = glm::vec3(value);
          break;
      }
    }
  }
  out.resize(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const glm::mat4 local = Compose(locals[i].translation, locals[i].rotation, locals[i].scale);
    const int parent = nodes_[i].parent;
    out[i] = parent < 0 ? local : out[static_cast<std::size_t>(parent)] * local;
  }
}

}  // namespace engine
