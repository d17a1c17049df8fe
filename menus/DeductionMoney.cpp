/*
 * Sells and grants stock against balances held in the key-value store. Update works out each frame
 * which shop panel is open, and DeductCoin relies on those flags to decide what a bare price buys.
 * The grants pass the store on to the free functions of the same names in menus. The advert
 * methods only raise flags in the store, which RewardGrant.cpp reads and clears once the advert
 * has an outcome.
 */
#include "menus/DeductionMoney.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"
#include "menus/Wallet.h"

namespace menus {
namespace {

// Prices on the grenade and health-pack tabs, each with the number of articles it buys.
struct Bundle {
  std::int32_t price;
  std::int32_t count;
};
// Prices must stay distinct: DeductCoin handles every row that matches, so a repeated price would
// be charged and delivered twice.
constexpr std::array<Bundle, 3> kBundles = {{{4000, 4}, {2000, 3}, {1000, 2}}};

struct WeaponPrice {
  std::int32_t price;
  const char* key;
};
constexpr std::array<WeaponPrice, 4> kWeapons = {{
    {1000, game::keys::kPistol},
    {3000, game::keys::kM416},
    {5000, game::keys::kMp5},
    {7000, game::keys::kSniper},
}};

// An unset panel counts as closed, and so does one whose parent is inactive.
bool IsOpen(const engine::Ref<engine::Object>& panel) {
  return panel && panel->ActiveInHierarchy();
}

}  // namespace

void DeductionMoney::Describe(engine::TypeBuilder<DeductionMoney>& type) {
  type.Name("DeductionMoney")
      .Field("Grenade", &DeductionMoney::Grenade)
      .Field("isGrenade", &DeductionMoney::isGrenade)
      .Field("isHealth", &DeductionMoney::isHealth)
      .Field("isGunPanel", &DeductionMoney::isGunPanel)
      .Field("GrenadesPanel", &DeductionMoney::GrenadesPanel)
      .Field("HealthPanel", &DeductionMoney::HealthPanel)
      .Field("GunPanel", &DeductionMoney::GunPanel)
      .Field("coin", &DeductionMoney::coin)
      .Operation("DeductCoin", &DeductionMoney::DeductCoin)
      .Operation("GiveCoin", &DeductionMoney::GiveCoin)
      .Operation("TransferHealth", &DeductionMoney::TransferHealth)
      .Operation("GiveGrenade", &DeductionMoney::GiveGrenade)
      .Operation("WatchAddforCoin", &DeductionMoney::WatchAddforCoin)
      .Operation("WatchAddforHealth", &DeductionMoney::WatchAddforHealth)
      .Operation("WatchAddforGrendae", &DeductionMoney::WatchAddforGrendae);
}

void DeductionMoney::Start() { instance = this; }

void DeductionMoney::Update() {
  // The order sets the priority: if several panels are active at once, grenades win over health
  // packs and health packs over weapons. Each line needs the flags computed above it.
  isGrenade = IsOpen(GrenadesPanel);
  isHealth = !isGrenade && IsOpen(HealthPanel);
  isGunPanel = !isGrenade && !isHealth && IsOpen(GunPanel);

  engine::KeyValueStore& store = game::StoreOf(*this);
  if (store.GetInt(game::keys::kScore) <= 0) {
    store.SetInt(game::keys::kScore, 0);
  }
}

void DeductionMoney::DeductCoin(std::int32_t price) {
  engine::KeyValueStore& store = game::StoreOf(*this);
  // On the grenade tab with 2500 coins, a price of 2000 leaves 500 in coin and grants 3 grenades.
  // A price of 3000 matches no bundle, so 2500 is written back.
  coin = store.GetInt(game::keys::kScore);
  // Affordability is judged on the stored balance; the deduction works on the copy.
  const bool affordable = store.GetInt(game::keys::kScore) >= price;
  for (const Bundle& bundle : kBundles) {
    if (bundle.price != price || !affordable) {
      continue;
    }
    if (isGrenade) {
      coin -= price;
      GiveGrenade(bundle.count);
    }
    if (isHealth) {
      coin -= price;
      TransferHealth(bundle.count);
    }
  }
  // A price of 1000 is both a bundle and a weapon price; the panel flags decide which of the two
  // is bought.
  if (isGunPanel && affordable) {
    // Ownership is not checked: the shop hides the buy button of a weapon already owned.
    for (const WeaponPrice& weapon : kWeapons) {
      if (weapon.price == price) {
        coin -= price;
        // MainMenuUI::ShowWeaponsOwned tests for exactly this 1 to swap the buy button for the
        // equipped marker.
        store.SetInt(weapon.key, 1);
      }
    }
  }
  // The store holds the old balance until this line, so nothing called above may change the stored
  // coins: the change would be overwritten here.
  store.SetInt(game::keys::kScore, coin);
}

// The menus:: qualifier is required: inside the class the plain name finds the member, which takes
// no store.
void DeductionMoney::GiveCoin(std::int32_t count) { menus::GiveCoin(game::StoreOf(*this), count); }

void DeductionMoney::TransferHealth(std::int32_t count) {
  menus::TransferHealth(game::StoreOf(*this), count);
}

void DeductionMoney::GiveGrenade(std::int32_t count) {
  Grenade = menus::GiveGrenade(game::StoreOf(*this), count);
}

void DeductionMoney::WatchAddforCoin() {
  game::StoreOf(*this).SetInt(game::keys::kWatchaddCoin, 1);
}

void DeductionMoney::WatchAddforHealth() {
  game::StoreOf(*this).SetInt(game::keys::kWatchaddHealth, 1);
}

void DeductionMoney::WatchAddforGrendae() {
  game::StoreOf(*this).SetInt(game::keys::kWatchaddGrenade, 1);
}

}  // namespace menus
