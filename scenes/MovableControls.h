#pragma once
/// The eleven movable controls of the gameplay screen as both screens lay them out: the real
/// ones on the play controls, held where the player put them, and draggable copies on the
/// control customisation panels with the panel's save and reset buttons.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace kit {
class TouchInput;
}

namespace scenes {

/// Adds the gameplay screen's controls under `parent` in a group "TouchControls" that shows and
/// hides with the touch controls (the last input used, or the setting that pins them): beneath
/// them the free screen that looks around, then each control with its restore component and
/// its touch stick or button, which `input` reads.
/// Returns the group.
engine::Object& AddPlayControls(engine::Engine& engine, engine::Object& parent,
                                kit::TouchInput& input);
/// Adds a draggable copy of each control under `panel` (a full-screen customisation panel),
/// and its "ResetLayout" button.
void AddControlCopies(engine::Engine& engine, engine::Object& panel);

}  // namespace scenes
