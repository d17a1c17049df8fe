#pragma once
/// The game's models, read from "models/NAME.glb" in the data folder once per run.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Module.h"
#include "engine/render/Model.h"

namespace engine {

class Engine;

/// Reads models through the engine's Assets and keeps them for the run, so every scene and
/// every copy of a template shares one model.
class ModelLibrary final : public Module {
 public:
  explicit ModelLibrary(Engine& engine) : engine_(engine) {}

  /// The model "models/<name>.glb", or null when it cannot be read: that is logged as an error
  /// naming the file, once, and what would show it is left out.
  std::shared_ptr<const Model> Get(std::string_view name);

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
};

}  // namespace engine
