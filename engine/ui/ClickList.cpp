#include "engine/ui/ClickList.h"

#include <utility>

#include "engine/core/Assert.h"

namespace engine {

void ClickList::Add(std::function<void()> handler) {
  TG_ASSERT(static_cast<bool>(handler), "a click handler must be callable");
  if (handler) {
    handlers_.push_back(std::move(handler));
  }
}

void ClickList::Invoke() const {
  // Run copies: a handler may load a scene outside a frame, which destroys this button (and
  // this list) at once, or bind more handlers to it.
  const std::vector<std::function<void()>> handlers = handlers_;
  for (const auto& handler : handlers) {
    handler();
  }
}

}  // namespace engine
