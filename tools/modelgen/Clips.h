#pragma once
// The animal clips the game's animators play, read from data/animators.json: the models'
// animations are made exactly as long as these, and strike inside the attack-point window.

#include <map>
#include <string>

namespace modelgen {

struct ClipTiming {
  double length = 0.0;  // seconds
  bool loop = false;
  // The attack point's window, seconds into the clip; both 0 when the clip has none.
  double attackOn = 0.0;
  double attackOff = 0.0;
};

// State name -> clip, for each model kind of the file ("Bear", "Rhino", ...): the graph's own
// clips with the kind's replacements. Throws std::runtime_error naming the file and the field.
using KindClips = std::map<std::string, std::map<std::string, ClipTiming>>;
KindClips ReadClips(const std::string& animatorsFile);

}  // namespace modelgen
