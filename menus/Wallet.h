#pragma once
/// The stored stock the shop, the daily chest and the watched adverts add to: coins, health packs
/// and grenades. Shared by the wallet component and by rewards granted outside the menu.

#include <cstdint>

namespace engine {
class KeyValueStore;
}

namespace menus {

/// Adds `count` coins to the stored balance and returns it. Like every adding operation here it
/// saturates at the largest 32-bit value, and a negative count adds nothing.
std::int32_t GiveCoin(engine::KeyValueStore& store, std::int32_t count);
/// Adds `count` health packs to the stored stock and returns it.
std::int32_t TransferHealth(engine::KeyValueStore& store, std::int32_t count);
/// Adds `count` grenades to the stored stock and returns it.
std::int32_t GiveGrenade(engine::KeyValueStore& store, std::int32_t count);

}  // namespace menus
