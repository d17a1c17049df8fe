/*
 * Clears the container and refills it from the prefab, at start and on a key press.
 */
#include "survival/ai/CannibalResetter.h"

#include "engine/core/Engine.h"
#include "engine/services/Keyboard.h"

void CannibalResetter::Update() {
  const auto* keyboard = GetEngine().Find<engine::Keyboard>();
  if (keyboard && keyboard->GetKeyDown(engine::Key::O)) {
    ResetCannibals();
  }
}

void CannibalResetter::ResetCannibals() {
  if (!m_Container) {
    return;
  }
  // Held as a separate list, so destroying children cannot disturb the loop.
  const std::vector<engine::Object*> present = m_Container->Children();
  for (engine::Object* child : present) {
    GetEngine().Destroy(*child);
  }
  // The old agents are already gone here, so a null prefab leaves the container empty.
  if (!m_CannibalPrefab) {
    return;
  }
  for (const auto& point : m_SpawnPoints) {
    if (point) {
      const engine::Transform& at = point->GetTransform();
      GetEngine().Instantiate(*m_CannibalPrefab, at.Position(), at.Rotation(), m_Container.Get());
    }
  }
}
