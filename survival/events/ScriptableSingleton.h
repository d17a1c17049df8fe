#pragma once
/// Base of a data asset of which one instance is expected, loaded from the packaged data.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/Assets.h"
#include "engine/services/DataReader.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale {

/// A data asset is a JSON file anywhere below the data folder whose "type" names its class.
/// T supplies `static constexpr const char* kAssetType` and
/// `static std::shared_ptr<T> FromJson(const nlohmann::json&, const std::string& fileName)`,
/// which throws engine::DataError naming the file, the place and the field.
template <class T>
class ScriptableSingleton {
 public:
  /// The stored asset; when there is none, every asset of T in `engine`'s data is loaded and the
  /// first (by file name) is stored. None found: an error is logged and null returned, and the
  /// search runs again on the next call. An asset that does not read is logged and skipped, and
  /// so is a JSON file that does not parse (it may be the asset, damaged).
  static std::shared_ptr<const T> Instance(engine::Engine& engine) {
    auto* assets = engine.Find<engine::Assets>();
    if (instance_ && assets && assets->DataFolder() == folder_) {
      return instance_;
    }
    instance_.reset();
    if (assets) {
      for (const std::string& name : assets->List(".json")) {
        engine::Result<nlohmann::json> json = assets->LoadJson(name);
        if (!json) {
          engine.GetLog().Error(json.Error());
          continue;
        }
        if (!json->is_object() || json->value("type", "") != T::kAssetType) {
          continue;
        }
        try {
          instance_ = T::FromJson(*json, name);
          folder_ = assets->DataFolder();
          return instance_;
        } catch (const engine::DataError& error) {
          engine.GetLog().Error(error.what());
        }
      }
    }
    LogError(engine.GetLog(), "ScriptableSingleton",
             std::string("No object of type '") + T::kAssetType + "' was found in the project!");
    return nullptr;
  }

 private:
  static inline std::shared_ptr<const T> instance_;
  static inline std::filesystem::path folder_;
};

}  // namespace Thornvale
