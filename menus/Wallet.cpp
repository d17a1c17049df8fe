/*
 * Reads a stored 32-bit count, adds to it in 64 bits, caps the sum and writes it back; the three
 * public functions differ only in the key they pass.
 */
#include "menus/Wallet.h"

#include <algorithm>
#include <limits>

#include "engine/store/KeyValueStore.h"
#include "game/StoreKeys.h"

namespace menus {
namespace {

// A balance at the top stays there rather than wrapping round to a debt.
std::int32_t AddTo(engine::KeyValueStore& store, const char* key, std::int32_t count) {
  const std::int32_t stored = store.GetInt(key);
  if (count < 0) {
    return stored;
  }
  // Widened before adding, because a 32-bit sum could overflow: 2147483640 stored plus 100 is
  // 2147483740 here, and the cap stores 2147483647.
  const std::int64_t sum = std::int64_t{stored} + count;
  const auto total = static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  store.SetInt(key, total);
  return total;
}

}  // namespace

std::int32_t GiveCoin(engine::KeyValueStore& store, std::int32_t count) {
  return AddTo(store, game::keys::kScore, count);
}

std::int32_t TransferHealth(engine::KeyValueStore& store, std::int32_t count) {
  return AddTo(store, game::keys::kGiveHealth, count);
}

std::int32_t GiveGrenade(engine::KeyValueStore& store, std::int32_t count) {
  return AddTo(store, game::keys::kGrenade, count);
}

}  // namespace menus
