#pragma once
// Writing generated assets into a data folder, and checking that the committed ones are what
// the generator makes. A file that another tool made (an artist's replacement) is left alone
// by both, so art can replace any generated file without touching the generator.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

using Bytes = std::vector<std::uint8_t>;

struct GeneratedFile {
  std::string name;  // file name inside the folder
  Bytes bytes;
};

// True when the bytes were made by this generator (it reads the file's own maker tag).
using MadeByUs = std::function<bool(const Bytes&)>;

// Writes every file into `folder` except those another tool made; says what it did on `log`.
// Returns false when a file could not be written.
bool WriteGenerated(const std::string& folder, const std::vector<GeneratedFile>& files,
                    const MadeByUs& madeByUs, std::ostream& log);

// True when every file is in `folder` and each one we made is byte for byte what we make now;
// names every missing or stale file on `log`.
bool CheckGenerated(const std::string& folder, const std::vector<GeneratedFile>& files,
                    const MadeByUs& madeByUs, std::ostream& log);

// The main of a generator whose one argument is its folder: `name (--write|--check) FOLDER`
// writes or checks the files `make` makes. Returns the process's exit status.
int RunGenerator(const std::string& name, int argc, char** argv,
                 const std::function<std::vector<GeneratedFile>()>& make, const MadeByUs& madeByUs);

}  // namespace tools
