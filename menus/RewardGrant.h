#pragma once
/// What a watched rewarded advert grants, decided by the reward request the player made before
/// it: 1000 coins, a health pack, a grenade, or (in play) the level skipped as won.

#include "ads/GoogleAllAds.h"

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace menus {

/// The ads manager's outcome handler. Every pending request flag is cleared (0 stored under
/// it); an earned reward grants what the flags asked for through the wallet and shows the
/// menu's matching pop-up; any other outcome grants nothing and shows the "no internet" or
/// "not available" notice of the screen on show. Screens not loaded are skipped: a reward
/// earned while the player changed scene is still granted.
void GrantRewardOutcome(engine::Engine& engine, ads::RewardOutcome outcome);

/// Clears every pending request flag (0 stored under each one set). At start-up no advert is
/// on its way, so a request cut short by quitting the game is forgotten, never granted later.
void ForgetRewardRequests(engine::KeyValueStore& store);

}  // namespace menus
