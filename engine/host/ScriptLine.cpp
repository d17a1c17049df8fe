/*
 * Splits a script line with one cursor that only moves forward, so arguments must be read in the
 * order they are written.
 */
#include "engine/host/ScriptLine.h"

namespace engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

void ScriptLine::SkipBlanks() {
  while (at_ < line_.size() && IsBlank(line_[at_])) {
    ++at_;
  }
}

bool ScriptLine::AtEnd() {
  SkipBlanks();
  // '#' counts only where a word would begin: `a#b` is one word, while `a #b` ends after `a`.
  return at_ >= line_.size() || line_[at_] == '#';
}

std::optional<std::string_view> ScriptLine::Next() {
  if (AtEnd()) {
    // Skips the comment for good, so a later Rest returns nothing.
    at_ = line_.size();
    return std::nullopt;
  }
  const std::size_t start = at_;
  while (at_ < line_.size() && !IsBlank(line_[at_])) {
    ++at_;
  }
  return line_.substr(start, at_ - start);
}

std::string_view ScriptLine::Rest() {
  SkipBlanks();
  std::size_t end = line_.size();
  while (end > at_ && IsBlank(line_[end - 1])) {
    --end;
  }
  std::string_view rest = line_.substr(at_, end - at_);
  at_ = line_.size();
  return rest;
}

}  // namespace engine
