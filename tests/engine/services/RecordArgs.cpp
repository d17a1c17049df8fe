// Stands in for the desktop's link opener in tests: writes its arguments, each followed by a
// NUL byte, to the file named by TG_RECORD_ARGS_TO (via a rename, so it appears complete).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("TG_RECORD_ARGS_TO");
  if (target == nullptr) {
    return 2;
  }
  const std::string partial = std::string(target) + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (int i = 1; i < argc; ++i) {
      out << argv[i];
      out.put('\0');
    }
  }
  return std::rename(partial.c_str(), target) == 0 ? 0 : 3;
}
