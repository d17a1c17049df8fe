#include "ads/AdSettings.h"

#include <utility>

#include "engine/ads/AdUnitId.h"
#include "engine/services/DataReader.h"

namespace ads {
namespace {

// A day at most between two interstitials: a larger figure is a slip of the pen.
constexpr float kMostInterstitialMinimumSeconds = 86400.0f;

// The well-formed ad unit id under `field` of the "ads" object.
std::string ReadUnitId(const engine::DataReader& ads, std::string_view field) {
  ads.Required(field);
  std::string id;
  ads.Text(field, id);
  if (std::string reason = engine::AdUnitIdError(id); !reason.empty()) {
    // The value comes from a file: quoted, so that it cannot break the log line.
    ads.Fail(field, engine::QuoteForLog(id) + ": " + reason);
  }
  return id;
}

}  // namespace

engine::Result<AdSettings> LoadAdSettings(const engine::Assets& assets) {
  engine::Result<nlohmann::json> loaded = assets.LoadJson(kSettingsFile);
  if (!loaded) {
    return std::move(loaded).TakeFailure();
  }
  return engine::ReadData([&] {
    // The file's sections: the ad units, read here, and the menu's settings, read by the menu.
    const engine::DataReader file = engine::DataReader::Of(*loaded, std::string(kSettingsFile), "");
    file.OnlyFields({"ads", "menu"});
    const engine::DataReader reader = file.Child("ads");
    reader.OnlyFields({"interstitial", "rewarded", "banner", "interstitialMinimumSeconds"});
    AdSettings settings;
    settings.interstitial = ReadUnitId(reader, "interstitial");
    settings.rewarded = ReadUnitId(reader, "rewarded");
    settings.banner = ReadUnitId(reader, "banner");
    reader.Number("interstitialMinimumSeconds", settings.interstitialMinimumSeconds, 0.0f,
                  kMostInterstitialMinimumSeconds);
    return settings;
  });
}

}  // namespace ads
