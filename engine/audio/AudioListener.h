#pragma once
/// The ears of the scene: spatial sounds are placed and faded from this object's transform.

#include "engine/core/Component.h"

namespace engine {

/// Put one on the player's camera. While enabled it hands its world position and rotation to
/// the Audio module every frame (and on being enabled); with more than one enabled, the one
/// updated last in the frame is heard from. With none, the ears stay where the last one was
/// (at first the world's origin, facing +Z). Needs the engine's Audio module.
class AudioListener : public Behaviour<AudioListener> {
 public:
  static void Describe(TypeBuilder<AudioListener>& type) { type.Name("AudioListener"); }

  /// Places the ears at once, so a sound started in the same frame is heard from here.
  void OnEnable() override;
  /// Follows the object.
  void Update() override;

 private:
  void PlaceEars() const;
};

}  // namespace engine
