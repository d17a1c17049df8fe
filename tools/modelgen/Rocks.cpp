#include "tools/modelgen/Scenery.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

// A rounded grey boulder about 0.8 m high, half buried, with a small stone at its foot.
// Node: Rock.
Model MakeRockBoulder() {
  Model model{"RockBoulder", {}, {}, {}};
  const int stone = model.AddMaterial("Stone", {0.52, 0.51, 0.48});
  const int root = model.AddNode("RockBoulder", -1, glm::dvec3(0.0));
  Shapes rock(model, model.AddNode("Rock", root, glm::dvec3(0.0)));
  rock.Lump(stone, At({0, 0, 0}), {1.0, 0.8, 0.95}, 0.1, 31);
  rock.Lump(stone, At({0.62, 0.0, 0.5}), {0.3, 0.22, 0.28}, 0.15, 32, 0);
  return model;
}

// A flat weathered slab about 0.45 m high. Node: Rock.
Model MakeRockSlab() {
  Model model{"RockSlab", {}, {}, {}};
  const int stone = model.AddMaterial("Stone", {0.60, 0.58, 0.53});
  const int root = model.AddNode("RockSlab", -1, glm::dvec3(0.0));
  Shapes rock(model, model.AddNode("Rock", root, glm::dvec3(0.0)));
  rock.Lump(stone, At({0, 0, 0}, Turn(0, 20.0)), {1.0, 0.45, 0.85}, 0.12, 41);
  return model;
}

// A dark angular rock with a leaning shard, about 0.9 m high. Node: Rock.
Model MakeRockJagged() {
  Model model{"RockJagged", {}, {}, {}};
  const int stone = model.AddMaterial("Stone", {0.42, 0.41, 0.40});
  const int root = model.AddNode("RockJagged", -1, glm::dvec3(0.0));
  Shapes rock(model, model.AddNode("Rock", root, glm::dvec3(0.0)));
  rock.Lump(stone, At({0, 0, 0}), {0.95, 0.6, 0.9}, 0.22, 51, 0);
  rock.Lump(stone, At({0.25, 0.3, -0.2}, Turn(0, 30.0, 15.0)), {0.45, 0.6, 0.4}, 0.2, 52, 0);
  return model;
}

}  // namespace modelgen
