#pragma once
/// Opens web links in the browser that runs the game: a new tab, with no way back to the game's
/// page.

#include <string>

#include "engine/services/LinkOpener.h"

namespace engine {

class Log;

/// The browser's link backend.
class WebLinkBackend final : public LinkBackend {
 public:
  /// `log` must outlive the backend.
  explicit WebLinkBackend(Log& log) : log_(log) {}

  /// Refuses (and logs) links IsOpenableLink rejects, else opens `url` in a new tab.
  bool Open(const std::string& url) override;

 private:
  Log& log_;
};

}  // namespace engine
