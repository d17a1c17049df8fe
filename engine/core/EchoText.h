#pragma once
/// Text from outside (scripts, data files, saves, settings) as it may be echoed in one error or
/// log line: never split, never forged, never pages long.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Most characters of an outside value that a message repeats.
inline constexpr std::size_t kMostEchoedChars = 120;

/// `text` with control characters written as escapes (\n, \r, \t, \xNN), so that text from
/// outside (data files, links, keys) can neither split a line nor forge one.
std::string OneLine(std::string_view text);

/// `text` itself when it has at most kMostEchoedChars characters, else its first
/// kMostEchoedChars followed by "... (N bytes)".
std::string Excerpt(std::string_view text);

}  // namespace engine
