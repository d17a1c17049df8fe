/*
 * Switches a character's bones between animation and physics. Enable notes each detached bone with
 * its old parent in m_Reparented, and Disable needs those notes to rebuild the hierarchy before it
 * empties them.
 */
#include "survival/vitals/Ragdoll.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale {

void Ragdoll::Enable() {
  SetBones(true, m_RagdollLayer);
  for (const auto& bone : m_BonesToReparent) {
    // A bone that has no parent is skipped, so a second Enable adds no duplicate entry.
    if (bone && bone->Parent()) {
      m_Reparented.emplace_back(bone, bone->Parent());
      bone->SetParent(nullptr, true);
    }
  }
}

void Ragdoll::Disable() {
  for (auto& [bone, parent] : m_Reparented) {
    if (bone && parent) {
      bone->SetParent(parent.Get(), true);
    }
  }
  m_Reparented.clear();
  SetBones(false, m_NormalLayer);
}

void Ragdoll::SetBones(bool simulated, const std::string& layerName) {
  const int layer = GetEngine().Layers().NameToLayer(layerName);
  // An unknown name costs only the layer change; the bodies are still switched below.
  if (layer < 0) {
    LogWarning(GetEngine().GetLog(), "Ragdoll", "No layer named '" + layerName + "'.");
  }
  for (const auto& bone : m_Bones) {
    if (!bone) {
      continue;
    }
    if (auto* body = bone->GetComponent<engine::Rigidbody>()) {
      body->isKinematic = !simulated;
    }
    if (layer >= 0) {
      bone->SetLayer(layer);
    }
  }
}

}  // namespace Thornvale
