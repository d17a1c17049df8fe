#pragma once
/// An ordered list of listeners: duplicates allowed, removal of the last equal entry, and
/// invocation over the list as it stood when the invocation began.

#include <algorithm>
#include <vector>

#include "survival/events/Delegate.h"

namespace Thornvale {

template <class... Args>
class CallbackList {
 public:
  /// Appends; the same callback may be added more than once.
  void Add(Callback<Args...> callback) { entries_.push_back(std::move(callback)); }

  /// Removes the last entry equal to `callback`; nothing when there is none.
  void Remove(const Callback<Args...>& callback) {
    auto found = std::find(entries_.rbegin(), entries_.rend(), callback);
    if (found != entries_.rend()) {
      entries_.erase(std::next(found).base());
    }
  }

  bool Empty() const { return entries_.empty(); }

  /// Calls every entry in the order added. Entries added or removed by a listener take effect
  /// from the next invocation; destroyed receivers are skipped.
  void Invoke(Args... args) const {
    const std::vector<Callback<Args...>> snapshot = entries_;
    for (const auto& callback : snapshot) {
      if (callback.Alive()) {
        callback(args...);
      }
    }
  }

 private:
  std::vector<Callback<Args...>> entries_;
};

}  // namespace Thornvale
