#pragma once
/// The handlers a button runs when clicked, bound by the scene builder.

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

/// Handlers run in the order they were added.
class ClickList {
 public:
  /// Appends a handler (must not be empty).
  void Add(std::function<void()> handler);
  /// Runs every handler in bind order. Handlers added meanwhile wait for the next Invoke.
  void Invoke() const;
  /// Number of bound handlers.
  std::size_t Count() const { return handlers_.size(); }

 private:
  std::vector<std::function<void()>> handlers_;
};

}  // namespace engine
