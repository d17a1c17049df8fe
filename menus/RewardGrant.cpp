#include "menus/RewardGrant.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameManager.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"
#include "menus/MainMenuUI.h"
#include "menus/Wallet.h"

namespace menus {
namespace {

constexpr std::int32_t kRewardCoins = 1000;

struct PendingRequests {
  bool coin = false;
  bool health = false;
  bool grenade = false;
  bool skipLevel = false;
};

constexpr std::array<const char*, 4> kRequestFlags = {
    game::keys::kWatchaddCoin, game::keys::kWatchaddHealth, game::keys::kWatchaddGrenade,
    game::keys::kSkipLevel};

// Reads and clears the request flags: one advert settles every request made before it, so a
// request that came to nothing is not granted by a later advert.
PendingRequests TakeRequests(engine::KeyValueStore& store) {
  PendingRequests pending;
  const std::array<bool*, 4> requested = {&pending.coin, &pending.health, &pending.grenade,
                                          &pending.skipLevel};
  for (std::size_t i = 0; i < kRequestFlags.size(); ++i) {
    *requested[i] = store.GetInt(kRequestFlags[i]) == 1;
  }
  ForgetRewardRequests(store);
  return pending;
}

void Grant(engine::KeyValueStore& store, const PendingRequests& pending) {
  // May be null; the coins and stock are still granted, only the pop-ups are left out.
  MainMenuUI* menu = MainMenuUI::instance.Get();
  if (pending.coin) {
    GiveCoin(store, kRewardCoins);
    if (menu) {
      menu->Thousndcoin();
    }
  }
  if (pending.health) {
    TransferHealth(store, 1);
    if (menu) {
      menu->OneHEALTH();
    }
  }
  if (pending.grenade) {
    GiveGrenade(store, 1);
    if (menu) {
      menu->OneGrenade();
    }
  }
  if (pending.skipLevel) {
    // Skipping a level needs a live GameManager; the flag is already cleared by then, so the
    // request does not wait for one.
    if (game::GameManager* play = game::GameManager::instance.Get()) {
      play->LevelComplete();
    }
  }
}

void Refuse(ads::RewardOutcome outcome) {
  if (MainMenuUI* menu = MainMenuUI::instance.Get()) {
    if (outcome == ads::RewardOutcome::NoInternet) {
      menu->InternetnotAVAIL();
    } else {
      menu->adnotavailable();
    }
  }
  // The menu and the running game are tried independently. The game has one notice for both kinds
  // of refusal, while the menu tells a missing connection apart.
  if (game::GameManager* play = game::GameManager::instance.Get()) {
    if (engine::Object* notice = play->AdsNotAvailable.Get()) {
      notice->SetActive(true);
    }
  }
}

}  // namespace

void ForgetRewardRequests(engine::KeyValueStore& store) {
  for (const char* key : kRequestFlags) {
    if (store.GetInt(key) != 0) {
      store.SetInt(key, 0);
    }
  }
}

void GrantRewardOutcome(engine::Engine& engine, ads::RewardOutcome outcome) {
  engine::KeyValueStore& store = game::StoreOf(engine);
  // Taken before the outcome is examined, so a refused advert clears the requests too and the
  // player has to ask again.
  const PendingRequests pending = TakeRequests(store);
  if (outcome == ads::RewardOutcome::Earned) {
    Grant(store, pending);
  } else {
    Refuse(outcome);
  }
}

}  // namespace menus
