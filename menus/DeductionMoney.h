#pragma once
/// The main menu's wallet: sells grenades, health packs and weapons for coins through one
/// purchase operation whose meaning depends on the open shop panel, grants stock, and records
/// which rewarded advert the player asked for. Keeps no balance of its own: all of it is stored.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace menus {

class DeductionMoney : public engine::Behaviour<DeductionMoney> {
 public:
  /// The live wallet, published before the first frame.
  static inline engine::Ref<DeductionMoney> instance;

  /// The grenade total last written by GiveGrenade.
  std::int32_t Grenade = 0;
  // Shop mode: which panel is open, recomputed every frame (at most one is set).
  bool isGrenade = false;
  bool isHealth = false;
  bool isGunPanel = false;
  engine::Ref<engine::Object> GrenadesPanel;
  engine::Ref<engine::Object> HealthPanel;
  /// The weapon panel.
  engine::Ref<engine::Object> GunPanel;
  /// Working copy of the balance during DeductCoin.
  std::int32_t coin = 0;

  static void Describe(engine::TypeBuilder<DeductionMoney>& type);

  void Start() override;
  void Update() override;

  /// Buys the article of the open panel that costs exactly `price`, when the balance covers it;
  /// any other price buys nothing. The balance is written back either way.
  void DeductCoin(std::int32_t price);
  /// Adds coins to the balance (saturating; a negative count adds nothing).
  void GiveCoin(std::int32_t count);
  /// Adds health packs to the stock.
  void TransferHealth(std::int32_t count);
  /// Adds grenades to the stock and mirrors the new total in Grenade.
  void GiveGrenade(std::int32_t count);
  // Reward requests: the player asked to watch an advert for coins, a health pack or a grenade.
  void WatchAddforCoin();
  void WatchAddforHealth();
  void WatchAddforGrendae();
};

}  // namespace menus
