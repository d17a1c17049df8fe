#pragma once
/// The HUD's own settings on the settings panel: subtitles on or off, and the minimap turning
/// with the hunter or keeping north up, each stored at once and shown on its button, and the
/// first hunt's tutorial replayed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class HudSettings : public engine::Behaviour<HudSettings> {
 public:
  engine::Ref<engine::Text> subtitlesCaption;
  engine::Ref<engine::Text> northUpCaption;

  static void Describe(engine::TypeBuilder<HudSettings>& type);

  void ToggleSubtitles();
  void ToggleMinimapNorthUp();
  /// The first hunt's tutorial shows again at the next start of level 1.
  void ReplayTutorial();

  /// The buttons' captions as stored.
  void Update() override;
};

}  // namespace game
