#pragma once
/// The phases of one frame (Engine::Step), in order: this list is the frame order. Every phase
/// runs on the main thread. The engine does its own part of a phase first (where it has one),
/// then calls the modules that take part in it, in the order they were added.
/// docs/ARCHITECTURE.md shows the same list (a test keeps the two equal).

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// One line a phase: its name in code, its name in text, and what happens in it.
#define TG_FRAME_PHASES(PHASE)                                                                   \
  PHASE(Posted, "posted", "work queued with Engine::Post from other threads (ad callbacks)")     \
  PHASE(Input, "input", "modules deliver pointer, key and ad input to the game")                 \
  PHASE(Audio, "audio", "modules move sound on by the frame's unscaled time")                    \
  PHASE(Start, "start", "pending Start of components enabled and active since the last frame")   \
  PHASE(Physics, "physics", "modules step the simulation by scaled time; trigger events")        \
  PHASE(Navigation, "navigation", "modules move navigation agents by scaled time")               \
  PHASE(Update, "update", "Update in creation order, only components that override it")          \
  PHASE(Routines, "routines", "routines whose wait is over, earliest wake first")                \
  PHASE(Destroy, "destroy", "end-of-frame destroys: OnDisable, OnDestroy; references read null") \
  PHASE(SceneLoad, "scene load",                                                                 \
        "a requested scene replaces the current one (see Engine::LoadScene)")                    \
  PHASE(Render, "render", "modules draw the frame")                                              \
  PHASE(Settle, "settle", "modules wait for other threads' results due by now (headless ads)")

namespace engine {

/// One phase of the frame; the values run in frame order.
enum class Phase : std::uint8_t {
#define TG_PHASE_ENUM(id, name, what) id,
  TG_FRAME_PHASES(TG_PHASE_ENUM)
#undef TG_PHASE_ENUM
};

/// A phase's name and what happens in it.
struct PhaseInfo {
  Phase phase;
  std::string_view name;
  std::string_view what;
};

/// Every phase in frame order.
inline constexpr std::array kFramePhases{
#define TG_PHASE_INFO(id, name, what) PhaseInfo{Phase::id, name, what},
    TG_FRAME_PHASES(TG_PHASE_INFO)
#undef TG_PHASE_INFO
};

/// Number of phases in a frame.
inline constexpr std::size_t kPhaseCount = kFramePhases.size();

static_assert(
    [] {
      for (std::size_t i = 0; i < kPhaseCount; ++i) {
        if (static_cast<std::size_t>(kFramePhases[i].phase) != i) {
          return false;
        }
      }
      return true;
    }(),
    "kFramePhases[i] describes Phase i");

/// The phases a module takes part in.
class PhaseSet {
 public:
  constexpr PhaseSet() = default;
  constexpr PhaseSet(std::initializer_list<Phase> phases) {
    for (Phase phase : phases) {
      bits_ |= Bit(phase);
    }
  }
  /// This set and `phase`.
  constexpr PhaseSet With(Phase phase) const {
    PhaseSet more = *this;
    more.bits_ |= Bit(phase);
    return more;
  }
  /// True when `phase` is in the set.
  constexpr bool Has(Phase phase) const { return (bits_ & Bit(phase)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }

 private:
  static_assert(kPhaseCount <= 32, "a phase set holds up to 32 phases");
  static constexpr std::uint32_t Bit(Phase phase) {
    return std::uint32_t{1} << static_cast<unsigned>(phase);
  }
  std::uint32_t bits_ = 0;
};

}  // namespace engine
