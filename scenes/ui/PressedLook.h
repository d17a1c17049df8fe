#pragma once
/// Shows a play control pressed: its round face takes the pressed sprite while a finger holds
/// it. Only the sprite changes, so the face keeps the tint and opacity the settings gave it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/touch/TouchButton.h"
#include "engine/ui/Image.h"

namespace scenes::ui {

class PressedLook : public engine::Behaviour<PressedLook> {
 public:
  /// The control the finger holds.
  engine::Ref<engine::touch::TouchButton> button;
  /// The control's face.
  engine::Ref<engine::Image> face;
  std::string normal;
  std::string pressed;

  static void Describe(engine::TypeBuilder<PressedLook>& type) {
    type.Name("PressedLook")
        .Field("button", &PressedLook::button)
        .Field("face", &PressedLook::face)
        .Field("normal", &PressedLook::normal)
        .Field("pressed", &PressedLook::pressed);
  }

  void Update() override;
};

}  // namespace scenes::ui
