/*
 * Checks ad unit ids and makes outside text fit for a log line. AdUnitIdError returns the first
 * problem it finds, so the order of its checks decides which message appears.
 */
#include "engine/ads/AdUnitId.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/EchoText.h"

namespace engine {
namespace {

constexpr std::size_t kUnitDigits = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPublisherChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

}  // namespace

std::string AdUnitIdError(std::string_view id) {
  if (id.empty()) {
    return "the ad unit id is empty";
  }
  // Exactly 128 characters still pass; 129 fail.
  if (id.size() > kMaxAdUnitIdLength) {
    return "the ad unit id is longer than " + std::to_string(kMaxAdUnitIdLength) + " characters";
  }
  const std::size_t slash = id.find('/');
  if (slash == std::string_view::npos) {
    return "the ad unit id has no '/' between the publisher and the unit number";
  }
  if (id.find('/', slash + 1) != std::string_view::npos) {
    return "the ad unit id has more than one '/'";
  }
  const std::string_view publisher = id.substr(0, slash);
  // With a trailing slash, as in "pub-1/", this is an empty view, which the digit count below
  // rejects.
  const std::string_view unit = id.substr(slash + 1);
  if (publisher.empty()) {
    return "the publisher part before '/' is empty";
  }
  if (!std::all_of(publisher.begin(), publisher.end(), IsPublisherChar)) {
    return "the publisher part may hold only letters, digits and '-'";
  }
  if (unit.size() != kUnitDigits || !std::all_of(unit.begin(), unit.end(), IsDigit)) {
    return "the unit number after '/' must be exactly 10 digits";
  }
  // For example, "pub-1/0123456789" splits into "pub-1" and ten digits and gets here.
  return {};
}

std::string QuoteForLog(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : Excerpt(text)) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly pass the control test
    // below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      // Backslash, x, two hex digits and the terminator: a newline becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

}  // namespace engine
