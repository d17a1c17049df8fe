#pragma once
/// Opens web links (privacy policy, store page, more games) in the system browser.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Module.h"

namespace engine {

class Engine;

/// Hands an accepted link to the platform. Only called with links IsOpenableLink accepts.
class LinkBackend {
 public:
  virtual ~LinkBackend() = default;
  /// Starts opening `url` without waiting for the browser; false when that failed (logged).
  virtual bool Open(const std::string& url) = 0;
};

/// True for an `http://` or `https://` link (scheme in any case) with a non-empty host made of
/// letters, digits, '.', '-' and '_' (or a bracketed IPv6 address), an optional numeric port,
/// and only printable ASCII without spaces anywhere (percent-encode the rest).
bool IsOpenableLink(std::string_view url);

/// `url` with control characters, spaces and non-ASCII bytes written as \xNN, so one refused
/// link is one log line.
std::string LinkForLog(std::string_view url);

/// The link service. Links come from data files and scripts, so each one is checked first.
class LinkOpener final : public Module {
 public:
  /// `backend` null: the headless backend (records links, opens nothing).
  explicit LinkOpener(Engine& engine, std::unique_ptr<LinkBackend> backend = nullptr);

  /// Opens `url` when IsOpenableLink accepts it; otherwise logs the warning
  /// "Refused to open link: <url>" and returns false.
  bool OpenLink(const std::string& url);

 private:
  Engine& engine_;
  std::unique_ptr<LinkBackend> backend_;
};

}  // namespace engine
