#pragma once
// The program the store tests stand for: made-up words and id, so that every message is seen to
// take them from the options.

#include "engine/store/KeyValueStore.h"

namespace engine::test {

inline StoreOptions TestStoreOptions() { return {0x54455354, "Testgame"}; }  // "TEST"

}  // namespace engine::test
