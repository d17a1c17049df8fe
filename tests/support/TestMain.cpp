// Test entry point: a broken engine invariant fails the running test instead of aborting.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assert.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::SetAssertHandler([](std::string_view message, const std::source_location& where) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "engine assertion: " << message;
  });
  return RUN_ALL_TESTS();
}
