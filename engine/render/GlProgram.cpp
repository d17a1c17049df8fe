#include "engine/render/GlProgram.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {
namespace {

std::string Header() {
  // The phone build runs the same sources under GLSL ES 3.00.
  if (epoxy_is_desktop_gl()) {
    return "#version 330 core\n";
  }
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2DShadow;\n";
}

// The driver's log on one line: its lines joined, blank ones dropped.
std::string OneLine(const char* log) {
  std::string line;
  std::string_view rest(log);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view part = rest.substr(0, end);
    while (!part.empty() && (part.back() == '\r' || part.back() == ' ')) {
      part.remove_suffix(1);
    }
    if (!part.empty()) {
      line += line.empty() ? "" : "; ";
      line += part;
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return line.empty() ? "no log from the driver" : line;
}

unsigned Compile(std::string_view name, GLenum kind, const std::string& source) {
  const unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw ShaderError("the " + std::string(name) +
                      (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                      " shader does not compile: " + OneLine(log));
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                     std::string_view defines) {
  const std::string prefix = Header() + std::string(defines);
  const unsigned vs = Compile(name, GL_VERTEX_SHADER, prefix + std::string(vertex));
  unsigned fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, prefix + std::string(fragment));
  } catch (const ShaderError&) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw ShaderError("the " + std::string(name) + " shaders do not link: " + OneLine(log));
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

int GlProgram::Uniform(const char* name) {
  const auto found = uniforms_.find(name);
  if (found != uniforms_.end()) {
    return found->second;
  }
  const int location = glGetUniformLocation(program_, name);
  // A dropped uniform's -1 is stored too, so it is not looked up again.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
