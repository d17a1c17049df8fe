#pragma once
/// Controller of the main menu scene: frees the pointer and the clock left by play, counts the
/// visits to the menu and answers its buttons.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace menus {

class MainMenuUI : public engine::Behaviour<MainMenuUI> {
 public:
  /// The live menu controller.
  static inline engine::Ref<MainMenuUI> instance;

  /// Name of the clip the menu buttons click with.
  std::string BtnClickClip;
  /// Plays the click; added to this object when the menu wakes.
  engine::Ref<engine::AudioSource> srcBtnClick;

  static void Describe(engine::TypeBuilder<MainMenuUI>& type);

  void Awake() override;

  /// Clicks, then goes on to the level selection.
  void btn_Play();
  /// Plays the click clip.
  void PlaySound();

 private:
  void CountVisit();
};

}  // namespace menus
