#pragma once
/// The main menu's settings, read from the packaged settings file and checked before the menu
/// is built: the web links it opens and the daily chest's waiting period.

#include <string>

#include "engine/core/Result.h"
#include "engine/services/Assets.h"

namespace menus {

/// The "menu" object of the game's settings file.
struct MenuSettings {
  /// The game's page in the store ("rate now").
  std::string storePage;
  /// The privacy policy.
  std::string privacyPolicy;
  /// Waiting period of the daily chest in milliseconds; a day unless the file says otherwise.
  float chestWaitMilliseconds = 24.0f * 60.0f * 60.0f * 1000.0f;
};

/// The menu settings of ads::kSettingsFile, or one error line naming the file and the field at
/// fault ("settings.json: menu.storePage: ...").
engine::Result<MenuSettings> LoadMenuSettings(const engine::Assets& assets);

}  // namespace menus
