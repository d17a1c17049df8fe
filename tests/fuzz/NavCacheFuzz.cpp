// libFuzzer's entry point for the cache reader (see NavCacheRun.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "NavCacheRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string whyNot;
  navfuzz::RunNavCacheInput({data, size}, whyNot);
  return 0;
}
