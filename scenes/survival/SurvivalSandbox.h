#pragma once
/// "SurvivalSandbox": a small field where a survival-framework player with vitals, death
/// handler, damage overlay and view ray stands near a group of agents that chase it, beside a
/// crafting queue. Buttons hurt the player and craft an axe.

namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kSurvivalSandboxScene = "SurvivalSandbox";

/// Builds the sandbox (its navigation mesh included).
void BuildSurvivalSandbox(engine::Engine& engine);

}  // namespace scenes
