#pragma once
/// Controller of the main menu scene: frees the pointer and the clock left by play, counts the
/// visits to the menu, switches its panels (shop, inventory, daily bonus, elite mission,
/// settings, control layout, privacy notice, reward pop-ups) and redraws the counters and the
/// weapons' buy or equipped state every frame.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace menus {

class MainMenuUI : public engine::Behaviour<MainMenuUI> {
 public:
  /// The live menu controller.
  static inline engine::Ref<MainMenuUI> instance;

  /// Name of the clip the menu buttons click with.
  std::string BtnClickClip;
  /// Plays the click; added to this object when the menu wakes.
  engine::Ref<engine::AudioSource> srcBtnClick;
  engine::Ref<engine::Object> MainmenuPanel;
  /// The shop, holding the coin, health and grenade tabs.
  engine::Ref<engine::Object> ShopPanel;
  /// The weapons: buy buttons, equipped markers and info panels.
  engine::Ref<engine::Object> InventoryPanel;
  /// Hosts the daily chest.
  engine::Ref<engine::Object> DaiyBonusPanel;
  engine::Ref<engine::Object> EliteMissionPanel;
  engine::Ref<engine::Object> CoinPanel;
  engine::Ref<engine::Object> HealthPanel;
  engine::Ref<engine::Object> GrenadePanel;
  // Weapon information, one shown at a time.
  engine::Ref<engine::Object> Ak47InfoPanel;
  engine::Ref<engine::Object> PistolInfoPanel;
  engine::Ref<engine::Object> M416InfoPanel;
  engine::Ref<engine::Object> Mp5InfoPanel;
  engine::Ref<engine::Object> SniperInfoPanel;
  // Buy buttons of the purchasable weapons, and the markers shown instead once owned.
  engine::Ref<engine::Object> PistolBuybt;
  engine::Ref<engine::Object> M416Buybt;
  engine::Ref<engine::Object> Mp5Buybt;
  engine::Ref<engine::Object> SniperBuybt;
  engine::Ref<engine::Object> PistolEquiped;
  engine::Ref<engine::Object> M416Equiped;
  engine::Ref<engine::Object> Mp5Equiped;
  engine::Ref<engine::Object> SniperEquiped;
  // Counters of coins, health packs and grenades.
  engine::Ref<engine::Text> TotalCoins;
  engine::Ref<engine::Text> TotalHealth;
  engine::Ref<engine::Text> TotalGrenades;
  engine::Ref<engine::Object> iInfoPanel;
  /// The view of the menu's 3D objects; off while full-screen panels are open.
  engine::Ref<engine::Object> Watch3DoBjectsCamera;
  engine::Ref<engine::Object> settingPanel;
  /// The control layout panel.
  engine::Ref<engine::Object> customizationPanel;
  /// Background music source object; on = music plays.
  engine::Ref<engine::Object> Music;
  /// The play button object.
  engine::Ref<engine::Object> Play;
  // Notices and the result pop-ups of the rewarded offers.
  engine::Ref<engine::Object> ADSNotAvailable;
  engine::Ref<engine::Object> InternetNotConnected;
  engine::Ref<engine::Object> ThousandCoinsGets;
  engine::Ref<engine::Object> OneHealthGets;
  engine::Ref<engine::Object> OneGrenadeGets;
  engine::Ref<engine::Object> PrivacyPolicyPanel;
  /// The game's page in the store, opened by btn_rate_Now.
  std::string storePageLink;
  /// The privacy policy, opened by btn_PrivacyPolicy.
  std::string privacyPolicyLink;

  static void Describe(engine::TypeBuilder<MainMenuUI>& type);

  void Awake() override;
  void Update() override;

  /// Clicks, then goes on to the level selection.
  void btn_Play();
  /// Clicks, records the acceptance and closes the privacy notice.
  void AcceptPrivacyPolicy();
  /// Clicks, then opens the privacy policy in the browser.
  void btn_PrivacyPolicy();
  /// Clicks, then opens the game's store page.
  void btn_rate_Now();
  /// Plays the click clip.
  void PlaySound();
  void BacktoMainMenuPan();
  void ShopBacktoMainMenuPan();
  /// Opens the shop, then asks for an interstitial.
  void ShopPan();
  void CoinPan();
  void HealthPan();
  void GrenadePan();
  /// Opens the weapons, then asks for an interstitial.
  void InventoryPan();
  void DailyBonusPan();
  void EliteMissionPan();
  void Ak47Pan();
  void PistolPan();
  void M416Pan();
  void Mp5Pan();
  void SniperPan();
  void SettingOn();
  /// Closes the settings; the 3D view comes back only when the shop is not open under them.
  void SetingBack();
  void SoundOn();
  void SoundOff();
  void CustomizationOn();
  /// Clicks and closes the control layout (its positions were stored while dragging).
  void CustomizationSave();
  void iInfoPanOn();
  void iInfoPanOff();
  // One pop-up at a time: each shows its own and hides the others.
  void adnotavailable();
  void Thousndcoin();
  void OneHEALTH();
  void OneGrenade();
  void InternetnotAVAIL();
  /// Closes every pop-up; the 3D view stays off.
  void backOffromPanel();

 private:
  void CountVisit();
  void ShowWeaponsOwned();
  void RefreshCounters();
  void ShowInfoPanel(const engine::Ref<engine::Object>& shown);
  void ShowPopUp(const engine::Ref<engine::Object>& shown);
  void OpenLink(const std::string& link);
};

}  // namespace menus
