#include "engine/services/Assets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/services/DataReader.h"

namespace engine {
namespace {

// Refusals that need no file system: the name alone cannot point inside the folder safely.
std::string NameProblem(std::string_view name) {
  if (name.empty()) {
    return "the name is empty";
  }
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
    return "the name holds control characters";
  }
  if (name.front() == '/') {
    return "absolute names are not allowed";
  }
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") {
      return "'..' is not allowed in a name";
    }
    start = end + 1;
  }
  return {};
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto folderEnd =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first;
  return folderEnd == folder.end();
}

std::string Quoted(std::string_view name) {
  std::string text = "'";
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      text += '?';  // keeps the error on one line
    } else {
      text += c;
    }
  }
  return text + "'";
}

}  // namespace

Result<std::string> Assets::LoadText(std::string_view name, std::uintmax_t mostBytes) const {
  const std::string asset = "Asset " + Quoted(name);
  if (const std::string problem = NameProblem(name); !problem.empty()) {
    return Failure{asset + " refused: " + problem};
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(dataFolder_, error);
  if (error) {
    return Failure{asset + ": data folder " + dataFolder_.string() +
                   " cannot be opened: " + error.message()};
  }
  const std::filesystem::path requested = folder / std::filesystem::path(name);
  const std::filesystem::path file = std::filesystem::canonical(requested, error);
  if (error) {
    return Failure{asset + " (" + requested.string() + "): " + error.message()};
  }
  if (!IsInside(file, folder)) {
    return Failure{asset + " (" + requested.string() + ") refused: it resolves to " +
                   file.string() + ", outside " + folder.string()};
  }
  if (!std::filesystem::is_regular_file(file, error)) {
    return Failure{asset + " (" + file.string() + ") is not a regular file"};
  }
  if (const std::uintmax_t size = std::filesystem::file_size(file, error);
      !error && size > mostBytes) {
    return Failure{asset + " (" + file.string() + ") is " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(mostBytes) + " it may hold"};
  }
  // Open the resolved path, not the name: links in the name are not followed a second time.
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    return Failure{asset + " (" + file.string() + ") cannot be opened: " + std::strerror(errno)};
  }
  try {
    // The stream buffer throws on a failed read (an I/O error) rather than setting a flag.
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  } catch (const std::ios_base::failure& readError) {
    return Failure{asset + " (" + file.string() + ") cannot be read: " + readError.what()};
  }
}

Result<nlohmann::json> Assets::LoadJson(std::string_view name) const {
  const Result<std::string> text = LoadText(name, kMostDataFileBytes);
  if (!text) {
    return Failure{text.Error()};
  }
  return ParseDataFile(*text, std::string(name));
}

std::vector<std::string> Assets::List(std::string_view extension) const {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(dataFolder_, error);
  if (error) {
    return names;
  }
  // Directory links are not followed; file links only count when they stay inside.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    if (!relative.ends_with(extension)) {
      continue;
    }
    std::error_code fileError;
    const std::filesystem::path file = std::filesystem::canonical(it->path(), fileError);
    if (!fileError && IsInside(file, folder) && std::filesystem::is_regular_file(file, fileError)) {
      names.push_back(relative);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
