#pragma once
// One input of the cache-reader fuzzer: the bytes of a cache file, read as the game reads its
// cache and, when the reader accepts them, put to everything the game then asks of Detour.

#include <cstdint>
#include <span>
#include <string>

namespace navfuzz {

// What the reader made of an input.
enum class Verdict { Refused, Used };

// Runs one input. The checksum is made right first, so the fuzzer's changes reach the checks
// behind it; `whyNot` says why a refused input was refused. A crash or a hang here is a tile
// the reader let through that Detour cannot use.
Verdict RunNavCacheInput(std::span<const std::uint8_t> file, std::string& whyNot);

}  // namespace navfuzz
