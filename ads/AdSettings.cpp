#include "ads/AdSettings.h"

#include <utility>

#include "engine/ads/AdUnitId.h"
#include "engine/services/DataReader.h"

namespace ads {
namespace {

// A day at most between two interstitials: a larger figure is a slip of the pen.
constexpr float kMostInterstitialMinimumSeconds = 86400.0f;

engine::Failure Failure(std::string_view place, const std::string& problem) {
  return {std::string(kSettingsFile) + ": " + std::string(place) + ": " + problem};
}

// The well-formed ad unit id under `field` of the "ads" object.
std::string ReadUnitId(const engine::DataReader& ads, std::string_view field) {
  const nlohmann::json& value = ads.Required(field);
  if (!value.is_string()) {
    ads.Fail(field, std::string("must be text, found ") + value.type_name());
  }
  const std::string& id = value.get_ref<const std::string&>();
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
  const nlohmann::json& root = *loaded;
  if (!root.is_object()) {
    return Failure("(top level)", std::string("must be an object, found ") + root.type_name());
  }
  // The file's sections: the ad units, read here, and the menu's settings, read by the menu.
  if (engine::Result<void> sections = engine::ReadData([&] {
        engine::DataReader(root, std::string(kSettingsFile), "").OnlyFields({"ads", "menu"});
      });
      !sections) {
    return std::move(sections).TakeFailure();
  }
  const auto ads = root.find("ads");
  if (ads == root.end()) {
    return Failure("ads", "missing");
  }
  if (!ads->is_object()) {
    return Failure("ads", std::string("must be an object, found ") + ads->type_name());
  }
  const engine::DataReader reader(*ads, std::string(kSettingsFile), "ads");
  return engine::ReadData([&] {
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
