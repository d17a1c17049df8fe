#pragma once
/// The link backend of desktop Linux: hands the link to the desktop's opener (xdg-open).

#include <string>

#include "engine/services/LinkOpener.h"

namespace engine {

class Log;

/// Starts `launcher <url>` directly (no shell; the link is one argument and, starting with
/// "http", never an option) and does not wait; a background thread collects the finished
/// process so none is left behind as a zombie. The log must outlive the backend.
class DesktopLinkBackend final : public LinkBackend {
 public:
  /// `launcher`: a program name looked up on PATH, or a path.
  explicit DesktopLinkBackend(Log& log, std::string launcher = "xdg-open");

  /// Refuses (and logs) links IsOpenableLink rejects; logs a failed start as an error.
  bool Open(const std::string& url) override;

 private:
  Log& log_;
  std::string launcher_;
};

}  // namespace engine
