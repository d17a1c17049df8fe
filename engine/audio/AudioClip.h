#pragma once
/// A named sound asset as the audio module knows it.

#include <string>

namespace engine {

/// A registered clip: its name (what AudioSource::clip holds) and its length at pitch 1.
struct AudioClip {
  std::string name;
  /// Seconds of sound at pitch 1, >= 0.
  double lengthSeconds = 0.0;
};

}  // namespace engine
