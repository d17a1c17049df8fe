#pragma once
/// A linked GLSL program; internal to the renderer (needs a current GL context).

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// A program that does not compile or link on this driver: one line naming the program and
/// holding the driver's log.
class ShaderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Compiles one vertex and one fragment shader written in the shared subset of GLSL 3.30 core
/// and GLSL ES 3.00; the version line and `defines` are put in front. Throws ShaderError.
class GlProgram {
 public:
  GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
            std::string_view defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// The GL name of the program.
  unsigned Id() const { return program_; }
  /// Location of a uniform, -1 when the linker dropped it.
  int Uniform(const char* name);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
