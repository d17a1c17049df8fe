#pragma once
/// The touch-controls kit's one entry in the save store: the player's own gamepad profile,
/// written only once the player remaps a pad control, and deleted to go back to the defaults.

namespace engine::touch {

/// Text: one "Action=Control" pair per remapped action, separated by ';'.
inline constexpr const char* kPadProfileKey = "TouchControlsPadProfile";

}  // namespace engine::touch
