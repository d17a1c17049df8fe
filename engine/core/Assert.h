#pragma once
/// Programmer-error checks. A failed check calls the installed handler; the default aborts.

#include <functional>
#include <source_location>
#include <string_view>

namespace engine {

/// Called with the failed condition's message and place; tests install one that fails the test.
using AssertHandler = std::function<void(std::string_view message, const std::source_location&)>;

/// Replaces the process-wide handler (returns the previous one).
AssertHandler SetAssertHandler(AssertHandler handler);

/// Reports a broken invariant through the installed handler.
void AssertionFailed(std::string_view message,
                     const std::source_location& where = std::source_location::current());

}  // namespace engine

/// Checks an invariant in every build; `message` says what was expected.
#define TG_ASSERT(condition, message)     \
  do {                                    \
    if (!(condition)) {                   \
      ::engine::AssertionFailed(message); \
    }                                     \
  } while (false)
