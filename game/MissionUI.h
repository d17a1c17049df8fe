#pragma once
/// The in-play mission briefing: opening it freezes the game until it is closed.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class MissionUI : public engine::Behaviour<MissionUI> {
 public:
  /// Briefing text display; the panel carries its own content, so nothing writes it.
  engine::Ref<engine::Text> txtMission;
  /// The briefing panel.
  engine::Ref<engine::Object> panelMission;
  /// Mission texts; unused, for the same reason. A plain member: there is no list-of-texts
  /// field kind to declare it with.
  std::vector<std::string> missions;

  static void Describe(engine::TypeBuilder<MissionUI>& type) {
    type.Name("MissionUI")
        .Field("txtMission", &MissionUI::txtMission)
        .Field("panelMission", &MissionUI::panelMission)
        .Operation("btnOpenBriefing", &MissionUI::btnOpenBriefing)
        .Operation("btnCloseBriefing", &MissionUI::btnCloseBriefing);
  }

  // Button handlers.
  /// Freezes game time and opens the panel.
  void btnOpenBriefing();
  /// Closes the panel and lets time run, also when the game had been paused before.
  void btnCloseBriefing();
};

}  // namespace game
