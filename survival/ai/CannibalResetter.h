#pragma once
/// Rebuilds a fixed set of scripted agents on demand.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Rebuilds its agents at their placements before the first frame and whenever the O key goes
/// down.
class CannibalResetter : public engine::Behaviour<CannibalResetter> {
 public:
  engine::Ref<engine::Object> m_CannibalPrefab;
  /// Position and rotation of each placement.
  std::vector<engine::Ref<engine::Object>> m_SpawnPoints;
  /// Parent of the agents.
  engine::Ref<engine::Object> m_Container;

  static void Describe(engine::TypeBuilder<CannibalResetter>& type) {
    type.Name("CannibalResetter")
        .Field("m_CannibalPrefab", &CannibalResetter::m_CannibalPrefab)
        .Field("m_SpawnPoints", &CannibalResetter::m_SpawnPoints)
        .Field("m_Container", &CannibalResetter::m_Container)
        .Operation("ResetCannibals", &CannibalResetter::ResetCannibals);
  }

  void Start() override { ResetCannibals(); }
  void Update() override;

  /// Destroys the container's children and places a new agent at every placement.
  void ResetCannibals();
};
