#pragma once
// What a test prints next to a failed check of a Result: its error, or nothing when it holds a
// value.

#include <string>

#include "engine/core/Result.h"

namespace engine::test {

template <class T>
std::string ErrorOf(const Result<T>& result) {
  return result ? std::string() : result.Error();
}

}  // namespace engine::test
