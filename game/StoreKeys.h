#pragma once
/// Every key the game keeps in the key-value store, spelled exactly as stored.

#include <array>
#include <string_view>

namespace game::keys {

// Progress (integers), kept through Preferences.
inline constexpr const char* kLevel = "level";                  // level to play, absent: 1
inline constexpr const char* kLevelUnlock = "levelUnlock";      // highest open level, absent: 1
inline constexpr const char* kScore = "score";                  // coin balance
inline constexpr const char* kRateUs = "rateUs";                // main-menu visits, absent: 1
inline constexpr const char* kControl = "control";              // kept unchanged, absent: 1
inline constexpr const char* kSwordSelected = "swordSelected";  // kept unchanged, absent: 1
inline constexpr const char* kSword1Unlock = "sword1Unlock";    // kept unchanged
inline constexpr const char* kSword2Unlock = "sword2Unlock";    // kept unchanged

// Shop stock and ownership (integers; 1 = owned for the weapons). "M146" is the M416 rifle.
inline constexpr const char* kPistol = "Pistol";
inline constexpr const char* kM416 = "M146";
inline constexpr const char* kMp5 = "Mp5";
inline constexpr const char* kSniper = "Sniper";
inline constexpr const char* kGrenade = "grenade";        // grenades in stock
inline constexpr const char* kGiveHealth = "GiveHealth";  // health packs in stock

// Flags (integers, 1 = set).
inline constexpr const char* kEliteMissionPanel = "EliteMissionPanel";
inline constexpr const char* kWatchaddCoin = "WatchaddCoin";
inline constexpr const char* kWatchaddHealth = "WatchaddHealth";
inline constexpr const char* kWatchaddGrenade = "WatchaddGrenade";
inline constexpr const char* kSkipLevel = "SkipLevel";
inline constexpr const char* kAcceptPrivacy = "AcceptPrivacy";
inline constexpr const char* kGameType = "Game Type";  // the in-game menu's mode, 0..2
inline constexpr const char* kAutoFire = "AutoFire";   // the guns fire at animals in the sights

// Texts.
inline constexpr const char* kLastChestOpen = "LastChestOpen";  // 100 ns ticks since year 1

// Floats owned by the minimap.
inline constexpr const char* kMinimapCameraHeight = "MinimapCameraHeight";

/// One movable on-screen control: its name starts its three position keys (name + "X", "Y",
/// "Z", floats) and `customizedKey` holds the text "true" once the player has moved it.
struct ControlButtonKeys {
  std::string_view name;
  std::string_view customizedKey;
};

/// The eleven movable controls of the gameplay screen.
inline constexpr std::array<ControlButtonKeys, 11> kControlButtons = {{
    {"Fire", "Customized1"},
    {"Zoom", "Customized2"},
    {"GunChange", "Customized3"},
    {"GunPickup", "Customized4"},
    {"GunDrop", "Customized5"},
    {"Jump", "Customized6"},
    {"Movement", "Customized7"},
    {"Reload", "Customized8"},
    {"Run", "Customized9"},
    {"Crouch", "Customized10"},
    {"Gernade", "Customized11"},
}};

}  // namespace game::keys
