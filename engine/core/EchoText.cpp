/*
 * Makes outside text fit for a message: OneLine escapes control characters and Excerpt limits the
 * length.
 */
#include "engine/core/EchoText.h"

#include <cstdio>

namespace engine {

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative and get escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Backslash, x, two hex digits and the terminator: 0x1B becomes \x1B.
      char escaped[5];
      std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
      line += escaped;
    } else {
      line += c;
    }
  }
  return line;
}

std::string Excerpt(std::string_view text) {
  if (text.size() <= kMostEchoedChars) {
    return std::string(text);
  }
  return std::string(text.substr(0, kMostEchoedChars)) + "... (" + std::to_string(text.size()) +
         " bytes)";
}

}  // namespace engine
