/*
 * Gives the patrol, chase and attack logic of ControllerCore a separate concrete type for each
 * animal kind and copy number. The core decides when the state changes, but reads and writes it
 * through GetState and SetState, which land in enemyState here. Awake claims the class's slot and
 * then hands over to the core; Start and Update are not overridden, so they run as the core
 * defines them.
 */
#pragma once
/// The 24 animal controller classes: one per kind and copy, each with its own state enumeration
/// and its own class-wide slot, all with ControllerCore's fields and steps.

#include <cstdint>
#include <string>

#include "animals/ControllerCore.h"
#include "animals/Kinds.h"

namespace animals {

// Each pair of arguments makes a distinct class, so the statics and the nested enumeration are
// distinct too: BearController::instance and BearController2::instance are two slots, and a
// BearStt does not convert to a BearSttt.
template <class Kind, int Copy>
class AnimalController final
    : public engine::Behaviour<AnimalController<Kind, Copy>, ControllerCore> {
 public:
  /// This class's own state enumeration (BearStt, CowSttt, ...), with the family's values.
  enum class Stt : std::int32_t { PATROL = 0, CHASE = 1, ATTACK = 2 };

  /// The most recently created controller of this class.
  static inline engine::Ref<AnimalController> instance;

  /// The current state (PATROL when the first frame begins).
  Stt enemyState = Stt::PATROL;

  // Built from the kind's stem, not from the alias: EnemyController is the Boar kind, so its name
  // follows Boar's kStem.
  static std::string ClassName() {
    return std::string(Kind::kStem) + "Controller" + CopySuffix(Copy);
  }
  static void Describe(engine::TypeBuilder<AnimalController>& type) {
    type.Name(ClassName())
        .template Base<ControllerCore>()
        .Field("enemyState", &AnimalController::enemyState);
  }

  void Awake() override {
    // The last Awake wins: with two animals of the same kind and copy, the slot refers to the one
    // woken second.
    instance = this;
    ControllerCore::Awake();
  }

 protected:
  // Both casts go by number, so Stt and AnimalState must give PATROL, CHASE and ATTACK equal
  // values; changing one enumeration alone would make the core run the wrong step.
  AnimalState GetState() const override { return static_cast<AnimalState>(enemyState); }
  void SetState(AnimalState state) override { enemyState = static_cast<Stt>(state); }
};

using BearController = AnimalController<Bear, 1>;
using BearController2 = AnimalController<Bear, 2>;
using BearController3 = AnimalController<Bear, 3>;
using CowController = AnimalController<Cow, 1>;
using CowController2 = AnimalController<Cow, 2>;
using CowController3 = AnimalController<Cow, 3>;
using ElephantController = AnimalController<Elephant, 1>;
using ElephantController2 = AnimalController<Elephant, 2>;
using ElephantController3 = AnimalController<Elephant, 3>;
using EnemyController = AnimalController<Boar, 1>;
using EnemyController2 = AnimalController<Boar, 2>;
using EnemyController3 = AnimalController<Boar, 3>;
using LionController = AnimalController<Lion, 1>;
using LionController2 = AnimalController<Lion, 2>;
using LionController3 = AnimalController<Lion, 3>;
using RhinoController = AnimalController<Rhino, 1>;
using RhinoController2 = AnimalController<Rhino, 2>;
using RhinoController3 = AnimalController<Rhino, 3>;
using StagController = AnimalController<Stag, 1>;
using StagController2 = AnimalController<Stag, 2>;
using StagController3 = AnimalController<Stag, 3>;
using WolfController = AnimalController<Wolf, 1>;
using WolfController2 = AnimalController<Wolf, 2>;
using WolfController3 = AnimalController<Wolf, 3>;

using BearStt = BearController::Stt;
using BearSttt = BearController2::Stt;
using BearStttt = BearController3::Stt;
using CowStt = CowController::Stt;
using CowSttt = CowController2::Stt;
using CowStttt = CowController3::Stt;
using ElephantStt = ElephantController::Stt;
using ElephantSttt = ElephantController2::Stt;
using ElephantStttt = ElephantController3::Stt;
using EnemyStt = EnemyController::Stt;
using EnemySttt = EnemyController2::Stt;
using EnemyStttt = EnemyController3::Stt;
using LionStt = LionController::Stt;
using LionSttt = LionController2::Stt;
using LionStttt = LionController3::Stt;
using RhinoStt = RhinoController::Stt;
using RhinoSttt = RhinoController2::Stt;
using RhinoStttt = RhinoController3::Stt;
using StagStt = StagController::Stt;
using StagSttt = StagController2::Stt;
using StagStttt = StagController3::Stt;
using WolfStt = WolfController::Stt;
using WolfSttt = WolfController2::Stt;
using WolfStttt = WolfController3::Stt;

}  // namespace animals
