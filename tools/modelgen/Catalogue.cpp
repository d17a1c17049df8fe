#include "tools/modelgen/Catalogue.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Glb.h"
#include "tools/modelgen/Scenery.h"

namespace modelgen {

std::vector<tools::GeneratedFile> MakeAllModels(const KindClips& clips) {
  const std::vector<std::pair<std::string, std::function<Model(const Clips&)>>> animals{
      {"Bear", MakeBear}, {"Cow", MakeCow},     {"Elephant", MakeElephant}, {"Boar", MakeBoar},
      {"Lion", MakeLion}, {"Rhino", MakeRhino}, {"Stag", MakeStag},         {"Wolf", MakeWolf}};
  std::vector<tools::GeneratedFile> files;
  for (const auto& [kind, make] : animals) {
    const auto found = clips.find(kind);
    if (found == clips.end()) {
      throw std::runtime_error("data/animators.json has no model \"" + kind + "\"");
    }
    files.push_back({kind + ".glb", WriteGlb(make(found->second))});
  }
  for (Model (*make)() :
       {MakeAk47, MakePistol, MakeM416, MakeMp5, MakeSniper, MakeGrenade, MakeTreePine, MakeTreeOak,
        MakeTreeBirch, MakeRockBoulder, MakeRockSlab, MakeRockJagged}) {
    const Model model = make();
    files.push_back({model.name + ".glb", WriteGlb(model)});
  }
  return files;
}

}  // namespace modelgen
