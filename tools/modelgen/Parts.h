#pragma once
// Body parts several animals share: legs with their feet, pairs of eyes.

#include "tools/modelgen/Model.h"
#include "tools/modelgen/Quadruped.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

enum class Foot { Hoof, Paw, Pad };

// One pair of legs (front or hind). Radii in metres.
struct LegLook {
  double top = 0.05;  // at the shoulder or hip
  double knee = 0.04;
  double ankle = 0.03;
  Foot foot = Foot::Hoof;
  double footHeight = 0.05;
  double footLength = 0.08;
  int coat = 0;  // material of the leg
  int sole = 0;  // material of the hoof, paw or pad
};

void AddLegs(Model& model, const Rig& rig, const LegLook& front, const LegLook& hind);

// Two eyes, the left one at `left` (x > 0) and its mirror image.
void AddEyes(Shapes& head, int material, glm::dvec3 left, double radius);

}  // namespace modelgen
