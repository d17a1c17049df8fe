#pragma once
/// Puts the player's stored settings into the scene as soon as they change: the sound, the
/// player's looking, the camera, the picture quality, the HUD and the on-screen controls.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/PlayerSettings.h"

namespace engine {
class AudioSource;
class Image;
class Object;
}  // namespace engine

namespace scenes {

/// One per scene. `player` and the HUD fields are the gameplay screen's; the menus leave them
/// empty. Every sound's, control's and HUD picture's own value is kept from the first time it
/// is seen, and each setting scales it, so stepping a setting back undoes it exactly.
class SettingsApplier : public engine::Behaviour<SettingsApplier> {
 public:
  engine::Ref<engine::Object> player;
  /// The play controls group: its buttons and pictures take the HUD size and opacity.
  engine::Ref<engine::Object> hud;
  /// The on-screen touch controls: mirrored for a left-handed player.
  engine::Ref<engine::Object> touchControls;

  static void Describe(engine::TypeBuilder<SettingsApplier>& type);

  void Update() override;

 private:
  template <class T>
  struct Baseline {
    std::vector<std::pair<engine::Ref<T>, float>> seen;
    float Of(T& item, float current);
  };

  void Apply(const menus::PlayerSettings& settings);
  void ApplySound(const menus::PlayerSettings& settings);
  void ApplyPlayer(const menus::PlayerSettings& settings);
  void ApplyPicture(const menus::PlayerSettings& settings);
  void ApplyHud(const menus::PlayerSettings& settings);
  void Mirror(bool leftHanded);

  std::optional<menus::PlayerSettings> applied_;
  bool mirrored_ = false;
  Baseline<engine::AudioSource> volumes_;
  Baseline<engine::Image> alphas_;
  // The player's own turn rates (mouse, finger, pad) before any sensitivity.
  std::optional<std::array<float, 3>> lookRates_;
};

}  // namespace scenes
