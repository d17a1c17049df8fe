#pragma once
/// The survival sandbox's read-outs: the player's health, its deaths and respawns, the agents
/// close to it and the stone axes in its inventory, as texts a tester (or a script) can read.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "survival/ai/AIGroup.h"
#include "survival/events/EntityBehaviour.h"

namespace scenes {

class SandboxReadout : public engine::Behaviour<SandboxReadout, Thornvale::PlayerBehaviour> {
 public:
  /// Agents within this many metres count as close.
  static constexpr float kCloseDistance = 3.0f;

  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> deathsText;
  engine::Ref<engine::Text> closeText;
  engine::Ref<engine::Text> axesText;
  engine::Ref<Thornvale::AI::AIGroup> group;

  static void Describe(engine::TypeBuilder<SandboxReadout>& type) {
    type.Name("SandboxReadout")
        .Field("healthText", &SandboxReadout::healthText)
        .Field("deathsText", &SandboxReadout::deathsText)
        .Field("closeText", &SandboxReadout::closeText)
        .Field("axesText", &SandboxReadout::axesText)
        .Field("group", &SandboxReadout::group);
  }

  void Awake() override;
  void Update() override;

 private:
  void On_Death() { ++deaths_; }
  void On_Respawn() { ++respawns_; }

  std::int32_t deaths_ = 0;
  std::int32_t respawns_ = 0;
};

}  // namespace scenes
