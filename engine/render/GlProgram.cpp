/*
 * Builds a linked GL program from two shader sources, putting the version header and the caller's
 * defines before each. A failed compile or link throws std::logic_error carrying the driver's log.
 * Uniform locations are asked for once by name and then answered from a map.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>
#include <string>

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

unsigned Compile(GLenum kind, const std::string& source) {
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
    // Our own sources: a compile error is a programmer error caught on the first run.
    throw std::logic_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertex, std::string_view fragment, std::string_view defines) {
  // GLSL allows only comments and white space before #version, so the defines come after the
  // header.
  const std::string prefix = Header() + std::string(defines);
  const unsigned vs = Compile(GL_VERTEX_SHADER, prefix + std::string(vertex));
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment));
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // A shader marked for deletion lives on while attached, so the program keeps both until it is
  // deleted itself.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::logic_error(std::string("shaders do not link: ") + log);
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
