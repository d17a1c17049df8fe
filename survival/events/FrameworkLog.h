/*
 * Builds one tagged string from a class name and a message and hands it to the given engine log as
 * a warning or an error.
 */
#pragma once
/// The framework's warnings and errors: "[ClassName] - message".

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Thornvale {

/// "[className] - message".
inline std::string Tagged(std::string_view className, std::string_view message) {
  // Both views become strings first, as the joined text must own its characters.
  return "[" + std::string(className) + "] - " + std::string(message);
}

inline void LogWarning(engine::Log& log, std::string_view className, std::string_view message) {
  log.Warning(Tagged(className, message));
}

inline void LogError(engine::Log& log, std::string_view className, std::string_view message) {
  log.Error(Tagged(className, message));
}

}  // namespace Thornvale
