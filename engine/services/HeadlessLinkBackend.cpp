/*
 * Logs each link and keeps it in memory, reporting success every time.
 */
#include "engine/services/HeadlessLinkBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessLinkBackend::Open(const std::string& url) {
  log_.Info("Opening link: " + url);
  opened_.push_back(url);
  return true;
}

}  // namespace engine
