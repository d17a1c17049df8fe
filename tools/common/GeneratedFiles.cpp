#include "tools/common/GeneratedFiles.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>

namespace tools {

namespace {

// An empty optional means the file could not be opened. An existing file of zero length gives
// empty Bytes instead, so callers can tell the two apart.
std::optional<Bytes> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool WriteGenerated(const std::string& folder, const std::vector<GeneratedFile>& files,
                    const MadeByUs& madeByUs, std::ostream& log) {
  std::filesystem::create_directories(folder);
  bool ok = true;
  for (const GeneratedFile& file : files) {
    const std::filesystem::path path = std::filesystem::path(folder) / file.name;
    const std::optional<Bytes> old = Read(path);
    if (old && !madeByUs(*old)) {
      log << "kept " << path.string() << ": another tool made it\n";
      continue;
    }
    // A missing file has no value and compares unequal to any bytes, so it is written even if its
    // new content is empty.
    if (old == file.bytes) {
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      log << "cannot write " << path.string() << "\n";
      ok = false;
      continue;
    }
    log << "wrote " << path.string() << " (" << file.bytes.size() << " bytes)\n";
  }
  return ok;
}

bool CheckGenerated(const std::string& folder, const std::vector<GeneratedFile>& files,
                    const MadeByUs& madeByUs, std::ostream& log) {
  bool ok = true;
  for (const GeneratedFile& file : files) {
    const std::filesystem::path path = std::filesystem::path(folder) / file.name;
    const std::optional<Bytes> committed = Read(path);
    if (!committed) {
      log << path.string() << " is missing\n";
      ok = false;
    } else if (!madeByUs(*committed)) {
      // A foreign file counts as present and leaves the result true.
      log << path.string() << ": another tool made it, not compared\n";
    } else if (*committed != file.bytes) {
      log << path.string() << " differs from what the generator makes now\n";
      ok = false;
    }
  }
  return ok;
}

int RunGenerator(const std::string& name, int argc, char** argv,
                 const std::function<std::vector<GeneratedFile>()>& make,
                 const MadeByUs& madeByUs) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: " << name << " (--write|--check) FOLDER\n";
    return 2;
  }
  try {
    const std::vector<GeneratedFile> files = make();
    const bool ok = mode == "--write" ? WriteGenerated(argv[2], files, madeByUs, std::cout)
                                      : CheckGenerated(argv[2], files, madeByUs, std::cerr);
    if (!ok && mode == "--check") {
      std::cerr << "regenerate with: cmake --build <build folder> --target regenerate-assets\n";
    }
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << name << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace tools
