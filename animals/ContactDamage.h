/*
 * Turns the single ContactDamageCore into separately named component types, while the per-frame
 * contact check stays in the core.
 */
#pragma once
/// The 24 contact-damage classes (AnimalGiveDamagPlayer, BearGiveDamagPlayer2, ...): identical
/// but for their names; which one sits on which attack point is scene data.

#include <string>

#include "animals/ContactDamageCore.h"
#include "animals/Kinds.h"

namespace animals {

// Kind and Copy feed nothing but the class name. The damage, radius and layermask are the core's,
// so a change to its Update reaches every one of these classes.
template <class Kind, int Copy>
class GiveDamagPlayer final
    : public engine::Behaviour<GiveDamagPlayer<Kind, Copy>, ContactDamageCore> {
 public:
  // The name is stem, fixed middle part and copy suffix, so two kinds sharing a stem would end up
  // with the same name for the same copy.
  static std::string ClassName() {
    return std::string(Kind::kStem) + "GiveDamagPlayer" + CopySuffix(Copy);
  }
  static void Describe(engine::TypeBuilder<GiveDamagPlayer>& type) {
    // No fields are listed because this class adds none; the inherited ones are described in
    // ContactDamageCore::Describe.
    type.Name(ClassName()).template Base<ContactDamageCore>();
  }
};

using AnimalGiveDamagPlayer = GiveDamagPlayer<AnyAnimal, 1>;
using AnimalGiveDamagPlayer2 = GiveDamagPlayer<AnyAnimal, 2>;
using AnimalGiveDamagPlayer3 = GiveDamagPlayer<AnyAnimal, 3>;
using BearGiveDamagPlayer = GiveDamagPlayer<Bear, 1>;
using BearGiveDamagPlayer2 = GiveDamagPlayer<Bear, 2>;
using BearGiveDamagPlayer3 = GiveDamagPlayer<Bear, 3>;
using CowGiveDamagPlayer = GiveDamagPlayer<Cow, 1>;
using CowGiveDamagPlayer2 = GiveDamagPlayer<Cow, 2>;
using CowGiveDamagPlayer3 = GiveDamagPlayer<Cow, 3>;
using ElephantGiveDamagPlayer = GiveDamagPlayer<Elephant, 1>;
using ElephantGiveDamagPlayer2 = GiveDamagPlayer<Elephant, 2>;
using ElephantGiveDamagPlayer3 = GiveDamagPlayer<Elephant, 3>;
using LionGiveDamagPlayer = GiveDamagPlayer<Lion, 1>;
using LionGiveDamagPlayer2 = GiveDamagPlayer<Lion, 2>;
using LionGiveDamagPlayer3 = GiveDamagPlayer<Lion, 3>;
using RhinoGiveDamagPlayer = GiveDamagPlayer<Rhino, 1>;
using RhinoGiveDamagPlayer2 = GiveDamagPlayer<Rhino, 2>;
using RhinoGiveDamagPlayer3 = GiveDamagPlayer<Rhino, 3>;
using StagGiveDamagPlayer = GiveDamagPlayer<Stag, 1>;
using StagGiveDamagPlayer2 = GiveDamagPlayer<Stag, 2>;
using StagGiveDamagPlayer3 = GiveDamagPlayer<Stag, 3>;
using WolfGiveDamagPlayer = GiveDamagPlayer<Wolf, 1>;
using WolfGiveDamagPlayer2 = GiveDamagPlayer<Wolf, 2>;
using WolfGiveDamagPlayer3 = GiveDamagPlayer<Wolf, 3>;

}  // namespace animals
