#include "tools/soundgen/Catalogue.h"

#include <functional>
#include <string>
#include <utility>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Wav.h"

namespace soundgen {

std::vector<tools::GeneratedFile> MakeAllSounds() {
  const std::vector<std::pair<std::string, std::function<Signal()>>> sounds{
      {"ShotAk47", ShotAk47},
      {"ShotPistol", ShotPistol},
      {"ShotM416", ShotM416},
      {"ShotMp5", ShotMp5},
      {"ShotSniper", ShotSniper},
      {"Reload", Reload},
      {"EmptyClick", EmptyClick},
      {"GrenadeBounce", GrenadeBounce},
      {"Explosion", Explosion},
      {"BearGrowl", BearGrowl},
      {"CowMoo", CowMoo},
      {"ElephantTrumpet", ElephantTrumpet},
      {"BoarGrunt", BoarGrunt},
      {"LionRoar", LionRoar},
      {"RhinoSnort", RhinoSnort},
      {"StagBellow", StagBellow},
      {"WolfHowl", WolfHowl},
      {"PlayerPain", PlayerPain},
      {"Footstep1", [] { return Footstep(1); }},
      {"Footstep2", [] { return Footstep(2); }},
      {"Footstep3", [] { return Footstep(3); }},
      {"Footstep4", [] { return Footstep(4); }},
      {"ButtonClick", ButtonClick},
      {"AmbientLoop", AmbientLoop},
  };
  std::vector<tools::GeneratedFile> files;
  files.reserve(std::size(sounds));
  for (const auto& [name, make] : sounds) {
    files.push_back({name + ".wav", WriteWav(make())});
  }
  return files;
}

}  // namespace soundgen
