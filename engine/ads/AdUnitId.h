#pragma once
/// Ad-unit identifiers: "<publisher>/<10-digit unit number>", e.g.
/// "ca-app-pub-0000000000000000/0000000000". They come from the game's settings data.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Longest ad-unit id accepted, characters.
inline constexpr std::size_t kMaxAdUnitIdLength = 128;

/// Why `id` is not a well-formed ad-unit id, or empty when it is one. The publisher part is
/// one or more ASCII letters, digits and '-'; the unit number is exactly 10 ASCII digits.
std::string AdUnitIdError(std::string_view id);

/// `text` (its Excerpt) in double quotes with quotes, backslashes and control bytes escaped, so
/// that text from outside always stays one readable log line.
std::string QuoteForLog(std::string_view text);

}  // namespace engine
