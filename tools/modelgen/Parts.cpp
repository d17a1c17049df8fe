/*
 * Puts shared body parts on a rig that BuildRig has already made. Sizes come from the look,
 * lengths from the rig, so the same code fits any animal.
 */
#include "tools/modelgen/Parts.h"

namespace modelgen {

void AddLegs(Model& model, const Rig& rig, const LegLook& front, const LegLook& hind) {
  for (const LegNodes& leg : rig.legs) {
    const LegLook& look = leg.front ? front : hind;
    const double lower = leg.length - leg.upperLength;
    Shapes upper(model, leg.upper);
    // Starts above the hip, inside the body, so that a swinging leg opens no gap; the shin
    // overlaps the knee likewise.
    upper.Tube(look.coat, At({0, 0, 0}), {{0, look.top * 0.6, 0}, {0, -leg.upperLength, 0}},
               {look.top, look.knee});
    Shapes shin(model, leg.lower);
    // The foot fills the last footHeight of the shin, so its sole lies at -lower, on the ground at
    // rest.
    const double ankle = -lower + look.footHeight;
    shin.Tube(look.coat, At({0, 0, 0}), {{0, look.knee * 0.5, 0}, {0, ankle, 0}},
              {look.knee, look.ankle});
    switch (look.foot) {
      case Foot::Hoof:
        shin.Block(look.sole, At({0, ankle - look.footHeight / 2, look.ankle * 0.2}),
                   {look.ankle * 2.0, look.footHeight}, {look.ankle * 1.7, look.footHeight * 0.7},
                   look.footLength, {0, -look.footHeight * 0.15});
        break;
      case Foot::Paw:
        // The toe end is 0.7 as high but lowered by 0.15: 0.35 + 0.15 = 0.5, so the sole stays
        // flat and only the top slopes.
        shin.Block(look.sole, At({0, ankle - look.footHeight / 2, look.footLength * 0.25}),
                   {look.ankle * 2.2, look.footHeight}, {look.ankle * 2.4, look.footHeight * 0.7},
                   look.footLength, {0, -look.footHeight * 0.15});
        break;
      case Foot::Pad:
        shin.Tube(look.coat, At({0, 0, 0}), {{0, -lower, 0}, {0, ankle, 0}},
                  {look.ankle * 1.15, look.ankle * 1.02}, 8);
        // Outer toes turn 0.55 * 40 = 22 degrees outwards.
        for (double x : {-0.55, 0.0, 0.55}) {
          shin.Box(look.sole,
                   At({x * look.ankle, -lower + look.footHeight * 0.3, look.ankle * 1.02},
                      Turn(0, x * 40.0)),
                   {look.ankle * 0.4, look.footHeight * 0.6, look.ankle * 0.2});
        }
        break;
    }
  }
}

void AddEyes(Shapes& head, int material, glm::dvec3 left, double radius) {
  for (double side : {1.0, -1.0}) {
    head.Ellipsoid(material, At({side * left.x, left.y, left.z}), glm::dvec3(radius), 6, 4);
  }
}

}  // namespace modelgen
