#include "menus/MenuSettings.h"

#include <utility>

#include "ads/AdSettings.h"
#include "engine/ads/AdUnitId.h"
#include "engine/services/DataReader.h"
#include "engine/services/LinkOpener.h"

namespace menus {
namespace {

// A week: anything longer is a typing slip, not a daily chest.
constexpr float kLongestChestWait = 7.0f * 24.0f * 60.0f * 60.0f * 1000.0f;

std::string ReadLink(const engine::DataReader& menu, std::string_view field) {
  menu.Required(field);
  std::string link;
  menu.Text(field, link);
  if (!engine::IsOpenableLink(link)) {
    menu.Fail(field, engine::QuoteForLog(link) + ": must be an http or https link");
  }
  return link;
}

}  // namespace

engine::Result<MenuSettings> LoadMenuSettings(const engine::Assets& assets) {
  const std::string file(ads::kSettingsFile);
  engine::Result<nlohmann::json> loaded = assets.LoadJson(file);
  if (!loaded) {
    return std::move(loaded).TakeFailure();
  }
  return engine::ReadData([&] {
    const engine::DataReader reader = engine::DataReader::Of(*loaded, file, "").Child("menu");
    MenuSettings settings;
    reader.OnlyFields({"storePage", "privacyPolicy", "chestWaitMilliseconds"});
    settings.storePage = ReadLink(reader, "storePage");
    settings.privacyPolicy = ReadLink(reader, "privacyPolicy");
    reader.Number("chestWaitMilliseconds", settings.chestWaitMilliseconds, 0.0f, kLongestChestWait);
    return settings;
  });
}

}  // namespace menus
