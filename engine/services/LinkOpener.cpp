/*
 * Decides whether a link may go to the platform and hands on only those that pass. The check takes
 * the link apart in steps: printable characters, scheme, authority, then host and port. A link
 * that fails is logged in escaped form and does not reach the backend.
 */
#include "engine/services/LinkOpener.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/HeadlessLinkBackend.h"

namespace engine {
namespace {

constexpr std::size_t kMaxPortDigits = 5;

bool IsPrintableAscii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7F;
}

// `prefix` must be given in lower case, since only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

bool IsPort(std::string_view port) {
  // Five digits keep the value at 99999 or less, so the sum below cannot overflow an int.
  if (port.empty() || port.size() > kMaxPortDigits) {
    return false;
  }
  int value = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool IsHostName(std::string_view host) {
  if (host.empty()) {
    return false;
  }
  for (char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

// Tests the brackets and the characters between them, not the grammar of the address. The minimum
// size of 3 leaves at least one character inside.
bool IsBracketedAddress(std::string_view host) {
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') {
    return false;
  }
  for (char c : host.substr(1, host.size() - 2)) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
      return false;
    }
  }
  return true;
}

// host[:port], after any user info.
bool IsHostAndPort(std::string_view hostPort) {
  // Colons inside brackets belong to the address, so the port is looked for after the ']':
  // "[::1]:8080" splits into "[::1]" and ":8080".
  if (!hostPort.empty() && hostPort.front() == '[') {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos) {
      return false;
    }
    const std::string_view rest = hostPort.substr(close + 1);
    return IsBracketedAddress(hostPort.substr(0, close + 1)) &&
           (rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1))));
  }
  const std::size_t colon = hostPort.find(':');
  if (colon == std::string_view::npos) {
    return IsHostName(hostPort);
  }
  // A second colon lands in the port text and fails the digit test; a colon with nothing after it
  // gives an empty port, which is refused too.
  return IsHostName(hostPort.substr(0, colon)) && IsPort(hostPort.substr(colon + 1));
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  for (char c : url) {
    if (!IsPrintableAscii(c)) {
      return false;
    }
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  // "host:80/x" leaves "host:80". With no delimiter the search gives npos, and substr then takes
  // the whole rest.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // User info ends at the last '@', so "a@b@host" is judged by "host".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return IsHostAndPort(authority);
}

std::string LinkForLog(std::string_view url) {
  std::string printable;
  printable.reserve(url.size());
  for (char c : url) {
    if (IsPrintableAscii(c)) {
      printable += c;
    } else {
      // Holds a backslash, 'x', two hex digits and the terminator: a newline becomes \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned char>(c));
      printable += escaped;
    }
  }
  return printable;
}

LinkOpener::LinkOpener(Engine& engine, std::unique_ptr<LinkBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend)
                       : std::make_unique<HeadlessLinkBackend>(engine.GetLog())) {}

bool LinkOpener::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    engine_.GetLog().Warning("Refused to open link: " + LinkForLog(url));
    return false;
  }
  return backend_->Open(url);
}

}  // namespace engine
