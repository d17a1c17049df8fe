#pragma once
/// The link backend of the headless host and of tests: remembers links instead of opening them.

#include <string>
#include <vector>

#include "engine/services/LinkOpener.h"

namespace engine {

class Log;

/// Logs "Opening link: <url>" and keeps the link. The log must outlive the backend.
class HeadlessLinkBackend final : public LinkBackend {
 public:
  explicit HeadlessLinkBackend(Log& log) : log_(log) {}

  bool Open(const std::string& url) override;
  /// Every link opened so far, oldest first.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

}  // namespace engine
