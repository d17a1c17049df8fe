/*
 * Loads models on first request and answers later ones from a map kept by name.
 */
#include "engine/render/ModelLibrary.h"

#include "engine/core/Engine.h"
#include "engine/services/Assets.h"

namespace engine {

std::shared_ptr<const Model> ModelLibrary::Get(std::string_view name) {
  if (const auto found = models_.find(name); found != models_.end()) {
    return found->second;
  }
  const std::string file = "models/" + std::string(name) + ".glb";
  std::shared_ptr<const Model> model;
  if (const Assets* assets = engine_.Find<Assets>()) {
    if (Result<std::string> bytes = assets->LoadText(file)) {
      if (Result<std::shared_ptr<const Model>> parsed = Model::Parse(*bytes, file)) {
        model = std::move(*parsed);
      } else {
        engine_.GetLog().Error(parsed.Error());
      }
    } else {
      engine_.GetLog().Error(bytes.Error());
    }
  } else {
    engine_.GetLog().Error(file + ": this engine has no data folder");
  }
  // A failed load is stored too, as null, so later calls return null without reading the file or
  // logging again; a file that appears afterwards is not picked up.
  models_.emplace(std::string(name), model);
  return model;
}

}  // namespace engine
