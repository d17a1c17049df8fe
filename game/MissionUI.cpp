/*
 * Stops and restarts game time around the briefing panel; time changes even when no panel is set.
 */
#include "game/MissionUI.h"

#include "engine/core/Engine.h"

namespace game {

void MissionUI::btnOpenBriefing() {
  GetEngine().Time().SetTimeScale(0.0f);
  if (panelMission) {
    panelMission->SetActive(true);
  }
}

void MissionUI::btnCloseBriefing() {
  GetEngine().Time().SetTimeScale(1.0f);
  if (panelMission) {
    panelMission->SetActive(false);
  }
}

}  // namespace game
