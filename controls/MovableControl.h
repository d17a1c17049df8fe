#pragma once
/// What the drag and the restore component of one movable control share: the control they
/// place, the position last read or recorded, and putting the control where the player left
/// it (or back at its place in the layout when the player has not moved it).

#include <cstddef>
#include <string>

#include <glm/vec3.hpp>

#include "controls/ControlLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStore.h"
#include "game/StoreKeys.h"

namespace controls {

/// `Index` is the control's row in game::keys::kControlButtons; `Base` is Component or a UI
/// handler base the component also is.
template <class Self, class Base, std::size_t Index>
class MovableControl : public engine::Behaviour<Self, Base> {
 public:
  static constexpr const game::keys::ControlButtonKeys& kKeys = game::keys::kControlButtons[Index];

  /// The control placed (on the customisation panel, normally this component's own object).
  engine::Ref<engine::Object> button;
  /// The position last read or recorded: x, y, z in screen pixels.
  glm::vec3 ButtonPosition{0.0f};

  /// Where the scene put the control; it goes back there when its stored place is deleted.
  void Awake() override {
    if (engine::Object* placed = button.Get()) {
      layoutPosition_ = placed->GetTransform().Position();
    }
    Self::Apply(static_cast<Self&>(*this));
  }
  void Update() override { Self::Apply(static_cast<Self&>(*this)); }

 protected:
  /// Declares the control field under the control's own name ("Fire"), ButtonPosition, and
  /// the component's type name: the control's name followed by `suffix`.
  static void DescribeControl(engine::TypeBuilder<Self>& type, const char* suffix) {
    using ObjectField = engine::Ref<engine::Object> Self::*;
    using VectorField = glm::vec3 Self::*;
    type.Name(std::string(kKeys.name) + suffix)
        .Field(std::string(kKeys.name), static_cast<ObjectField>(&MovableControl::button))
        .Field("ButtonPosition", static_cast<VectorField>(&MovableControl::ButtonPosition));
  }

  /// Moves the control to its stored position when the player has moved it, else to its layout
  /// position. `logFlag`: the flag's text is logged each time a stored position is applied.
  void PlaceFromStore(bool logFlag) {
    ButtonPosition = glm::vec3{0.0f};
    engine::Object* placed = button.Get();
    const std::optional<glm::vec3> stored = StoredPosition(game::StoreOf(*this), kKeys);
    if (!stored) {
      if (placed) {
        ReturnToLayout(*placed);
      }
      return;
    }
    if (logFlag) {
      this->GetEngine().GetLog().Info("true");
    }
    ButtonPosition = *stored;
    if (placed) {
      placed->GetTransform().SetPosition(ButtonPosition);
    }
  }

  MovableControl() = default;
  MovableControl(const MovableControl&) = default;

 private:
  // An anchored control follows its anchors, also when the window changes size; any other goes
  // back to where the scene put it.
  void ReturnToLayout(engine::Object& placed) {
    if (auto* rect = placed.GetComponent<engine::RectTransform>(); rect && rect->anchored) {
      rect->ReturnToAnchors();
    } else {
      placed.GetTransform().SetPosition(layoutPosition_);
    }
  }

  glm::vec3 layoutPosition_{0.0f};
};

}  // namespace controls
