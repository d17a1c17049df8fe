/*
 * Reads the three ad unit ids from the settings file and gives back either all of them or one
 * message saying what is wrong and where. The checks go from the file inwards: it loads, its top
 * level is an object, `ads` is an object, and then each id is text that AdUnitIdError accepts.
 */
#include "menus/AdSettings.h"

#include <utility>

#include "engine/ads/AdUnitId.h"

namespace menus {
namespace {

using Result = engine::AssetResult<AdSettings>;

// Gives messages such as "ads.banner: missing", with the file name in front.
Result Failure(std::string_view place, const std::string& problem) {
  return {std::nullopt, std::string(kSettingsFile) + ": " + std::string(place) + ": " + problem};
}

// The id under `ads[field]`, or the reason it cannot serve as one.
std::string ReadUnitId(const nlohmann::json& ads, const std::string& field, std::string& id) {
  const auto found = ads.find(field);
  if (found == ads.end()) {
    return "missing";
  }
  if (!found->is_string()) {
    return std::string("must be text, found ") + found->type_name();
  }
  const std::string& text = found->get_ref<const std::string&>();
  if (std::string reason = engine::ads::AdUnitIdError(text); !reason.empty()) {
    // The value comes from a file: quoted, so that it cannot break the log line.
    return engine::ads::QuoteForLog(text) + ": " + reason;
  }
  // Reached only by an accepted id; an empty return means success.
  id = text;
  return {};
}

}  // namespace

engine::AssetResult<AdSettings> LoadAdSettings(const engine::Assets& assets) {
  engine::AssetResult<nlohmann::json> loaded = assets.LoadJson(kSettingsFile);
  if (!loaded) {
    return {std::nullopt, std::move(loaded.error)};
  }
  const nlohmann::json& root = *loaded.value;
  // Checked before the search, since find on a value that is not an object just finds nothing and
  // would be reported as a missing `ads`.
  if (!root.is_object()) {
    return Failure("(top level)", std::string("must be an object, found ") + root.type_name());
  }
  const auto ads = root.find("ads");
  if (ads == root.end()) {
    return Failure("ads", "missing");
  }
  if (!ads->is_object()) {
    return Failure("ads", std::string("must be an object, found ") + ads->type_name());
  }
  AdSettings settings;
  const std::pair<const char*, std::string*> fields[] = {
      {"interstitial", &settings.interstitial},
      {"rewarded", &settings.rewarded},
      {"banner", &settings.banner},
  };
  // Stops at the first bad id, and the ones already read are dropped with `settings`.
  for (const auto& [field, id] : fields) {
    if (std::string problem = ReadUnitId(*ads, field, *id); !problem.empty()) {
      return Failure(std::string("ads.") + field, problem);
    }
  }
  return {std::move(settings), {}};
}

}  // namespace menus
