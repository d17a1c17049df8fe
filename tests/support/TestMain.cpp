// Test entry point: a broken engine invariant, or game code that throws in a frame, fails the
// running test where it happened instead of aborting the program or being switched off.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Failure.h"

namespace {

/// Thrown by a failed engine assertion, so no code runs past the broken invariant.
class AssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::SetAssertHandler([](std::string_view message, const std::source_location& where) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "engine assertion: " << message;
    throw AssertionError("engine assertion: " + std::string(message));
  });
  engine::SetDefaultFailurePolicy(engine::FailurePolicy::Rethrow);
  return RUN_ALL_TESTS();
}
