/*
 * Keeps one process-wide assertion handler, which SetAssertHandler swaps and AssertionFailed
 * calls, with aborting as the fallback.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

[[noreturn]] void AbortHandler(std::string_view message, const std::source_location& where) {
  std::fprintf(stderr, "assertion failed at %s:%u: %.*s\n", where.file_name(),
               static_cast<unsigned>(where.line()), static_cast<int>(message.size()),
               message.data());
  std::abort();
}

AssertHandler& Handler() {
  static AssertHandler handler = AbortHandler;
  return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = std::move(Handler());
  // An empty handler brings back the default, since calling an empty std::function would throw.
  if (!handler) {
    handler = AbortHandler;
  }
  Handler() = std::move(handler);
  return previous;
}

void AssertionFailed(std::string_view message, const std::source_location& where) {
  Handler()(message, where);
  // Reached only if the handler returned; one that throws has already left.
  AbortHandler(message, where);
}

}  // namespace engine
