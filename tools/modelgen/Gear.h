#pragma once
// The player's weapons and the grenade, in view-model scale: real sizes in metres, +Y up, the
// barrel along +Z, the origin where the firing hand grips. Each has a node "Muzzle" (no mesh)
// at the end of the barrel; the grenade has its origin at its middle instead.

#include "tools/modelgen/Model.h"

namespace modelgen {

Model MakeAk47();
Model MakePistol();
Model MakeM416();
Model MakeMp5();
Model MakeSniper();
Model MakeGrenade();

}  // namespace modelgen
