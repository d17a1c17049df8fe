#pragma once
// Trees and rocks at world scale, standing on y = 0 with a footing that reaches below it so
// they sit on slopes. Trees are 10 m tall with a trunk about 0.3 m in radius at the ground;
// rocks are 1 m in radius where they meet the ground. The world scales each to its obstacle.

#include "tools/modelgen/Model.h"

namespace modelgen {

Model MakeTreePine();
Model MakeTreeOak();
Model MakeTreeBirch();
Model MakeRockBoulder();
Model MakeRockSlab();
Model MakeRockJagged();

}  // namespace modelgen
