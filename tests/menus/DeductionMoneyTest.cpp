// The wallet: the shop's price list on each panel, the per-frame shop mode and balance floor,
// and the adding operations that neither overflow nor take stock away.

#include "menus/DeductionMoney.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "game/StoreKeys.h"

namespace menus {
namespace {

namespace keys = game::keys;
// The ceiling of a stored count, which is a 32-bit signed integer.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The panel a test wants open. None matches no panel, so Open then closes all three.
enum class Panel { None, Grenade, Health, Gun };

// A shop with its three panels closed and the wallet beside them.
class WalletTest : public testing::Test {
 protected:
  WalletTest() {
    // The instance is static and outlasts a test, so it is cleared lest a test meet the wallet of
    // the one before.
    DeductionMoney::instance = nullptr;
    run_.Engine().RegisterScene("MainMenu", [this](engine::Engine& engine) {
      auto& wallet = engine.CreateObject("DeductionMoney").AddComponent<DeductionMoney>();
      // Pairs each object's name with the wallet field it fills, so one loop wires all three. The
      // names differ from the fields in places: "InventoryPanel" goes into GunPanel.
      for (auto [name, field] : {std::pair{"GrenadePanel", &DeductionMoney::GrenadesPanel},
                                 std::pair{"HealthPanel", &DeductionMoney::HealthPanel},
                                 std::pair{"InventoryPanel", &DeductionMoney::GunPanel}}) {
        engine::Object& panel = engine.CreateObject(name);
        panel.SetActive(false);
        wallet.*field = panel;
      }
      wallet_ = wallet;
    });
    // Loading builds the scene and the frame lets the wallet start, so each test body begins with
    // a running wallet and no panel open.
    run_.Engine().LoadScene("MainMenu");
    run_.Frames(1);
  }

  DeductionMoney& Wallet() { return *wallet_; }

  /// Opens `panel` (closing the others) and lets a frame pass so the wallet sees it.
  void Open(Panel panel) {
    Wallet().GrenadesPanel->SetActive(panel == Panel::Grenade);
    Wallet().HealthPanel->SetActive(panel == Panel::Health);
    Wallet().GunPanel->SetActive(panel == Panel::Gun);
    run_.Frames(1);
  }

  // A key that was never set reads as 0, which the purchase checks rely on for the articles that
  // were not bought.
  std::int32_t Stored(const char* key) { return run_.Store().GetInt(key); }

  game::test::GameTestEngine run_;
  engine::Ref<DeductionMoney> wallet_;
};

TEST_F(WalletTest, PublishesItselfBeforeTheFirstFrame) {
  EXPECT_EQ(DeductionMoney::instance.Get(), &Wallet());
}

// One call of DeductCoin: the balance before, the price passed in and the balance after. The
// article fields default to nothing bought, so a refused purchase lists only its coins.
struct PurchaseCase {
  const char* name;
  Panel panel;
  std::int32_t coins;
  std::int32_t price;
  std::int32_t coinsAfter;
  std::int32_t grenades = 0;
  std::int32_t health = 0;
  const char* weapon = nullptr;  // the ownership key set to 1, if any
};

void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

// Takes the shop from WalletTest and adds only the parameter. A second full test base would make
// testing::Test ambiguous.
class Purchase : public WalletTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, BuysTheArticleOfTheOpenPanelAtItsExactPrice) {
  const PurchaseCase& c = GetParam();
  run_.Store().SetInt(keys::kScore, c.coins);
  // The panel has to be open, and a frame past, before DeductCoin, because the open panel decides
  // which price list applies.
  Open(c.panel);
  Wallet().DeductCoin(c.price);
  EXPECT_EQ(Stored(keys::kScore), c.coinsAfter);
  EXPECT_EQ(Stored(keys::kGrenade), c.grenades);
  EXPECT_EQ(Stored(keys::kGiveHealth), c.health);
  // All four weapons are checked, so a purchase that also sets a neighbour's key fails too.
  for (const char* weapon : {keys::kPistol, keys::kM416, keys::kMp5, keys::kSniper}) {
    // The null test comes first because a std::string must not be built from a null pointer. The
    // string then compares the text and not the addresses of the two literals.
    const bool bought = c.weapon && std::string(c.weapon) == weapon;
    EXPECT_EQ(Stored(weapon), bought ? 1 : 0) << weapon;
  }
  EXPECT_TRUE(run_.Store().HasKey(keys::kScore)) << "the balance is written back in every case";
}

// The price alone selects the article within the open panel. 1000, 2000 and 4000 buy 2, 3 and 4
// grenades or health packs; 1000, 3000, 5000 and 7000 buy the four weapons. A balance equal to the
// price is enough, while 999 for 1000 changes nothing. A price missing from the open panel's list
// costs nothing: 3000 on the grenade panel leaves 5000 coins at 5000, although it is a weapon's
// price.
INSTANTIATE_TEST_SUITE_P(
    PriceList, Purchase,
    testing::Values(PurchaseCase{"TwoGrenadesForExactly1000", Panel::Grenade, 1000, 1000, 0, 2},
                    PurchaseCase{"ThreeGrenades", Panel::Grenade, 2500, 2000, 500, 3},
                    PurchaseCase{"FourGrenades", Panel::Grenade, 4000, 4000, 0, 4},
                    PurchaseCase{"OneCoinShort", Panel::Grenade, 999, 1000, 999},
                    PurchaseCase{"TwoHealthPacks", Panel::Health, 1000, 1000, 0, 0, 2},
                    PurchaseCase{"ThreeHealthPacks", Panel::Health, 2000, 2000, 0, 0, 3},
                    PurchaseCase{"FourHealthPacks", Panel::Health, 9000, 4000, 5000, 0, 4},
                    PurchaseCase{"Pistol", Panel::Gun, 1000, 1000, 0, 0, 0, keys::kPistol},
                    PurchaseCase{"M416", Panel::Gun, 3000, 3000, 0, 0, 0, keys::kM416},
                    PurchaseCase{"Mp5", Panel::Gun, 5000, 5000, 0, 0, 0, keys::kMp5},
                    PurchaseCase{"Sniper", Panel::Gun, 7500, 7000, 500, 0, 0, keys::kSniper},
                    PurchaseCase{"SniperOneCoinShort", Panel::Gun, 6999, 7000, 6999},
                    PurchaseCase{"PriceNotInTheGrenadeList", Panel::Grenade, 5000, 1500, 5000},
                    PurchaseCase{"PriceNotInTheHealthList", Panel::Health, 5000, 1500, 5000},
                    PurchaseCase{"PriceNotInTheWeaponList", Panel::Gun, 5000, 1500, 5000},
                    PurchaseCase{"WeaponPriceOnTheGrenadePanel", Panel::Grenade, 5000, 3000, 5000},
                    PurchaseCase{"NoPanelOpen", Panel::None, 5000, 1000, 5000}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST_F(WalletTest, BuyingAWeaponAlreadyOwnedChargesAgainAndKeepsItOwned) {
  run_.Store().SetInt(keys::kScore, 2500);
  Open(Panel::Gun);
  // Ownership is not looked at before charging: 2500 - 1000 - 1000 leaves 500. The key is set to 1
  // and not counted up, so it still reads 1 after the second purchase.
  Wallet().DeductCoin(1000);
  Wallet().DeductCoin(1000);
  EXPECT_EQ(Stored(keys::kScore), 500);
  EXPECT_EQ(Stored(keys::kPistol), 1);
}

TEST_F(WalletTest, TheShopModeFollowsTheOpenPanelsGrenadesFirst) {
  struct Step {
    bool grenade, health, gun;
    bool isGrenade, isHealth, isGunPanel;
  };
  // The rows peel off one panel at a time. With all three open only isGrenade is set, then health
  // wins over the guns, then the guns stand alone. The last row shows that closing everything also
  // clears the flag of the row before.
  for (const Step& step :
       {Step{true, true, true, true, false, false}, Step{false, true, true, false, true, false},
        Step{false, false, true, false, false, true},
        Step{false, false, false, false, false, false}}) {
    Wallet().GrenadesPanel->SetActive(step.grenade);
    Wallet().HealthPanel->SetActive(step.health);
    Wallet().GunPanel->SetActive(step.gun);
    run_.Frames(1);
    EXPECT_EQ(Wallet().isGrenade, step.isGrenade);
    EXPECT_EQ(Wallet().isHealth, step.isHealth);
    EXPECT_EQ(Wallet().isGunPanel, step.isGunPanel);
  }
}

TEST_F(WalletTest, APanelUnderAClosedParentIsNotOpen) {
  engine::Object& shop = run_.Engine().CreateObject("ShopPanel");
  Wallet().GrenadesPanel->SetParent(&shop);
  // The panel's own switch is on while its parent is off. The wallet has to judge by what is
  // really showing, so isGrenade stays false.
  Wallet().GrenadesPanel->SetActive(true);
  shop.SetActive(false);
  run_.Frames(1);
  EXPECT_FALSE(Wallet().isGrenade);
}

TEST_F(WalletTest, ANegativeBalanceIsFlooredToZeroOnTheNextFrame) {
  run_.Store().SetInt(keys::kScore, -40);
  // The floor is applied by the wallet's frame and written to the store, so -40 reads 0 only after
  // this frame. The 12 set next must pass through untouched, since only values below zero are
  // changed.
  run_.Frames(1);
  EXPECT_EQ(Stored(keys::kScore), 0);
  run_.Store().SetInt(keys::kScore, 12);
  run_.Frames(1);
  EXPECT_EQ(Stored(keys::kScore), 12);
}

// A member function of the wallet and the store key it should raise, so that one test body can
// serve the three adding operations.
struct AddCase {
  const char* name;
  void (DeductionMoney::*operation)(std::int32_t);
  const char* key;
};

void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class Adding : public WalletTest, public testing::WithParamInterface<AddCase> {};

TEST_P(Adding, AddsSaturatesAtTheLargestValueAndIgnoresNegativeCounts) {
  const AddCase& c = GetParam();
  // 5 + 7 = 12, and the -20 that follows must leave it at 12.
  run_.Store().SetInt(c.key, 5);
  (Wallet().*c.operation)(7);
  EXPECT_EQ(Stored(c.key), 12);
  (Wallet().*c.operation)(-20);
  EXPECT_EQ(Stored(c.key), 12) << "a negative count took stock away";
  // Three below the ceiling, so adding 10 would go 7 past it. Plain signed addition would overflow
  // there, which C++ leaves undefined, so the sum has to stop at kMax.
  run_.Store().SetInt(c.key, kMax - 3);
  (Wallet().*c.operation)(10);
  EXPECT_EQ(Stored(c.key), kMax) << "wrapped round";
  (Wallet().*c.operation)(kMax);
  EXPECT_EQ(Stored(c.key), kMax);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new case must not use spaces.
INSTANTIATE_TEST_SUITE_P(
    Operations, Adding,
    testing::Values(AddCase{"GiveCoin", &DeductionMoney::GiveCoin, keys::kScore},
                    AddCase{"TransferHealth", &DeductionMoney::TransferHealth, keys::kGiveHealth},
                    AddCase{"GiveGrenade", &DeductionMoney::GiveGrenade, keys::kGrenade}),
    [](const testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST_F(WalletTest, GiveGrenadeMirrorsTheNewTotal) {
  run_.Store().SetInt(keys::kGrenade, 3);
  Wallet().GiveGrenade(2);
  // Grenade holds the whole stock after the gift, 3 + 2, and not just the number given.
  EXPECT_EQ(Wallet().Grenade, 5);
}

TEST_F(WalletTest, RewardRequestsStoreTheirFlags) {
  Wallet().WatchAddforCoin();
  EXPECT_EQ(Stored(keys::kWatchaddCoin), 1);
  // Each request writes a key of its own. HasKey tells "never written" from a stored 0, which
  // GetInt could not.
  EXPECT_FALSE(run_.Store().HasKey(keys::kWatchaddHealth));
  Wallet().WatchAddforHealth();
  Wallet().WatchAddforGrendae();
  EXPECT_EQ(Stored(keys::kWatchaddHealth), 1);
  EXPECT_EQ(Stored(keys::kWatchaddGrenade), 1);
}

}  // namespace
}  // namespace menus
