/*
 * Reads, writes and deletes a control's place as four store entries: a text flag and one number
 * per axis. The flag decides whether the numbers count, so reading checks it first and writing
 * sets it along with them. The functions share PositionKey and kAxes, which keeps their keys the
 * same. None of them calls Save, so committing the changes is left to others.
 */
#include "controls/ControlLayout.h"

#include "engine/store/KeyValueStore.h"

namespace controls {
namespace {

constexpr const char* kCustomized = "true";
constexpr char kAxes[] = {'X', 'Y', 'Z'};

}  // namespace

std::string PositionKey(const game::keys::ControlButtonKeys& button, char axis) {
  return std::string(button.name) + axis;
}

std::optional<glm::vec3> StoredPosition(const engine::KeyValueStore& store,
                                        const game::keys::ControlButtonKeys& button) {
  if (store.GetString(std::string(button.customizedKey)) != kCustomized) {
    return std::nullopt;
  }
  glm::vec3 position{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    position[axis] = store.GetFloat(PositionKey(button, kAxes[axis]));
  }
  return position;
}

void StorePosition(engine::KeyValueStore& store, const game::keys::ControlButtonKeys& button,
                   glm::vec3 position) {
  store.SetString(std::string(button.customizedKey), kCustomized);
  for (int axis = 0; axis < 3; ++axis) {
    store.SetFloat(PositionKey(button, kAxes[axis]), position[axis]);
  }
}

void ResetStoredLayout(engine::KeyValueStore& store) {
  // Goes through the whole table whether or not a control was moved, so no position outlives its
  // flag.
  for (const game::keys::ControlButtonKeys& button : game::keys::kControlButtons) {
    store.DeleteKey(std::string(button.customizedKey));
    for (char axis : kAxes) {
      store.DeleteKey(PositionKey(button, axis));
    }
  }
}

}  // namespace controls
