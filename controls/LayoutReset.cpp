/*
 * Clears the stored layout without moving anything: each movable control finds its flag gone at
 * its next Update and returns.
 */
#include "controls/LayoutReset.h"

#include "controls/ControlLayout.h"
#include "game/GameStore.h"

namespace controls {

void LayoutReset::Describe(engine::TypeBuilder<LayoutReset>& type) {
  type.Name("LayoutReset").Operation("ResetLayout", &LayoutReset::ResetLayout);
}

void LayoutReset::ResetLayout() { ResetStoredLayout(game::StoreOf(*this)); }

}  // namespace controls
