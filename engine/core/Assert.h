#pragma once
/// Programmer-error checks. A failed check calls the installed handler and never returns: the
/// default handler aborts, the tests' handler fails the test and throws.

#include <functional>
#include <source_location>
#include <string_view>

namespace engine {

/// Called with the failed condition's message and place. It must not return (abort or throw);
/// if it does, the process aborts, so no code runs past a broken invariant.
using AssertHandler = std::function<void(std::string_view message, const std::source_location&)>;

/// Replaces the process-wide handler (returns the previous one).
AssertHandler SetAssertHandler(AssertHandler handler);

/// Reports a broken invariant through the installed handler.
[[noreturn]] void AssertionFailed(
    std::string_view message, const std::source_location& where = std::source_location::current());

}  // namespace engine

/// Checks an invariant in every build; `message` says what was expected.
#define TG_ASSERT(condition, message)     \
  do {                                    \
    if (!(condition)) {                   \
      ::engine::AssertionFailed(message); \
    }                                     \
  } while (false)
