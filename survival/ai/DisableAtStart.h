#pragma once
/// Switches objects off when the scene starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Deactivates its objects before the first frame.
class DisableAtStart : public engine::Behaviour<DisableAtStart> {
 public:
  std::vector<engine::Ref<engine::Object>> m_Objects;

  static void Describe(engine::TypeBuilder<DisableAtStart>& type) {
    type.Name("DisableAtStart").Field("m_Objects", &DisableAtStart::m_Objects);
  }

  void Start() override;
};
