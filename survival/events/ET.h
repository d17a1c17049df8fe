#pragma once
/// The framework's shared enumerations.

#include <cstdint>

namespace Thornvale::ET {

/// Part of the day the world is in.
enum class TimeOfDay : std::int32_t { Day = 0, Night = 1 };

/// Which inventory screen is open.
enum class InventoryState : std::int32_t {
  Closed = 0,
  Normal = 1,
  Loot = 2,
  Furnace = 3,
  Anvil = 4
};

/// A Single action writes its effects into the world state when it completes.
enum class ActionRepeatType : std::int32_t { Single = 0, Repetitive = 1 };

/// An agent's gait.
enum class AIMovementState : std::int32_t { Idle = 0, Walking = 1, Running = 2 };

}  // namespace Thornvale::ET
