#pragma once
/// A named sound asset as the audio module knows it.

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The samples of a sound: mono, -1 to 1, at their own rate.
struct SoundData {
  /// Samples per second, > 0.
  int sampleRate = 0;
  std::vector<float> samples;
  /// Seconds of sound at pitch 1.
  double Seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

/// A registered clip: its name (what AudioSource::clip holds) and its length at pitch 1.
struct AudioClip {
  std::string name;
  /// Seconds of sound at pitch 1, >= 0.
  double lengthSeconds = 0.0;
  /// The samples; null for a clip known only by its length, which plays silence that long.
  std::shared_ptr<const SoundData> sound;
};

}  // namespace engine
