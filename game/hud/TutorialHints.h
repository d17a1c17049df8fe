#pragma once
/// The first hunt's hints in the words of the device the hunter plays with: the keys and mouse
/// buttons, the on-screen controls or the pad controls his bindings give each action.

#include <cstdint>
#include <string>

#include "engine/touch/TouchControls.h"
#include "kit/Bindings.h"

namespace game {

/// The tutorial's steps in the order it shows them.
enum class TutorialStep : std::int32_t {
  Look,
  Move,
  Aim,
  Fire,
  Reload,
  Zoom,
  Grenade,
  Heal,
  Hunt,
  Done,
};

/// The hint of `step` for `device`, naming the controls of `bindings`; `hurt` when the hunter
/// has hit points to heal (a pack is only spent then). Empty for Done.
std::string TutorialHint(TutorialStep step, engine::touch::InputDevice device,
                         const kit::Bindings& bindings, bool hurt);

/// A control as a hint says it: "W", "Left Shift", "the left mouse button"; "B", "the right
/// trigger", "the left stick", "d-pad down".
std::string SpokenControl(const kit::DesktopControl& control);
std::string SpokenControl(const kit::PadControl& control);

}  // namespace game
