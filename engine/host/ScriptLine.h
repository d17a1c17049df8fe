#pragma once
/// One line of a script, read word by word: words are separated by blanks, a word starting
/// with '#' ends the line (a comment), and a TEXT argument takes the rest of the line.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads the words of one script line in order. The line must outlive the reader.
class ScriptLine {
 public:
  explicit ScriptLine(std::string_view line) : line_(line) {}

  /// The next word, or nullopt at the end of the line or at a comment.
  std::optional<std::string_view> Next();
  /// Everything after the blanks that follow the last word read, without trailing blanks or a
  /// carriage return; '#' is part of the text here. Empty at the end of the line.
  std::string_view Rest();
  /// True when no word is left (only blanks or a comment).
  bool AtEnd();

 private:
  void SkipBlanks();

  std::string_view line_;
  std::size_t at_ = 0;
};

}  // namespace engine
