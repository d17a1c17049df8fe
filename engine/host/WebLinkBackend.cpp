#include "engine/host/WebLinkBackend.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// noopener: the opened page gets no handle on the game's page.
// clang-format off
EM_JS(void, OpenInNewTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

}  // namespace

bool WebLinkBackend::Open(const std::string& url) {
  if (!IsOpenableLink(url)) {
    log_.Error("Refused to open link: " + LinkForLog(url));
    return false;
  }
  log_.Info("Opening link: " + url);
  // With noopener, window.open answers null even when the tab opened: nothing to check.
  OpenInNewTab(url.c_str());
  return true;
}

}  // namespace engine
