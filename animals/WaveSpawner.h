#pragma once
/// The three wave spawners, one per kind they keep alive: ElephantManager, LionManager and
/// RHINOCEROSManager.

#include "animals/AnimalController.h"
#include "animals/Kinds.h"
#include "animals/SpawnerCore.h"

namespace animals {

template <class Kind>
struct SpawnerName;
template <>
struct SpawnerName<Elephant> {
  static constexpr const char* kName = "ElephantManager";
};
template <>
struct SpawnerName<Lion> {
  static constexpr const char* kName = "LionManager";
};
template <>
struct SpawnerName<Rhino> {
  static constexpr const char* kName = "RHINOCEROSManager";
};

template <class Kind>
class WaveSpawner final : public engine::Behaviour<WaveSpawner<Kind>, SpawnerCore> {
 public:
  /// The registered spawner of the kind; its health class asks it for replacements.
  static inline engine::Ref<WaveSpawner> instance;

  static void Describe(engine::TypeBuilder<WaveSpawner>& type) {
    type.Name(SpawnerName<Kind>::kName).template Base<SpawnerCore>();
  }

 protected:
  void Register() override { instance = this; }
  void SwitchOnSpawnedController() override {
    if (auto* controller = AnimalController<Kind, 1>::instance.Get()) {
      controller->SetEnabled(true);
    }
  }
  const char* AnimalTag() const override { return Kind::kTag; }
};

using ElephantManager = WaveSpawner<Elephant>;
using LionManager = WaveSpawner<Lion>;
using RHINOCEROSManager = WaveSpawner<Rhino>;

}  // namespace animals
