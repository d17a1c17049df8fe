#pragma once
// The eight animals, each built from the shared skeleton with its own shape, colours and way
// of moving. `clips`: the kind's clips from data/animators.json.

#include <map>
#include <string>

#include "tools/modelgen/Clips.h"
#include "tools/modelgen/Model.h"

namespace modelgen {

using Clips = std::map<std::string, ClipTiming>;

Model MakeBear(const Clips& clips);
Model MakeCow(const Clips& clips);
Model MakeElephant(const Clips& clips);
Model MakeBoar(const Clips& clips);
Model MakeLion(const Clips& clips);
Model MakeRhino(const Clips& clips);
Model MakeStag(const Clips& clips);
Model MakeWolf(const Clips& clips);

}  // namespace modelgen
