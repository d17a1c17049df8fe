#pragma once
/// How deeply a JSON text nests its arrays and objects, found without parsing it: JSON parsers
/// walk values recursively, so a file nested hundreds of thousands deep would overflow the stack
/// of anything that read it. Every data file is scanned before it is parsed.

#include <cstddef>
#include <string_view>

namespace engine {

/// Deepest nesting the game's data files may use; theirs is below ten.
inline constexpr std::size_t kMostJsonDepth = 64;

/// True when no array or object in `text` lies more than `limit` levels deep (brackets inside
/// strings do not count). Reads `text` once, in a loop; it need not be valid JSON.
bool JsonDepthWithin(std::string_view text, std::size_t limit = kMostJsonDepth);

}  // namespace engine
