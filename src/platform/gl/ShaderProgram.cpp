/*
 * Builds a linked program from two GLSL bodies. Build puts the same header before each, runs both
 * through Compile, links the results and stores the new program only after the link succeeds, so a
 * failed rebuild leaves the earlier one usable. Each failing step deletes the GL objects made
 * before it and reports the driver's log.
 */
#include "platform/gl/ShaderProgram.h"

#include <vector>

namespace platform::gl {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the terminating null and is 0 without a log, so one zeroed byte is the
  // least that still reads as a string.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

// Returns 0 on failure, a name GL never gives a shader, and then fills log.
GLuint Compile(GLenum stage, const std::string& source, std::string* log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    *log = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string ShaderHeader(ShaderDialect dialect) {
  // Desktop GLSL accepts precision qualifiers (and ignores them), so both dialects share it.
  const char* version =
      dialect == ShaderDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
  // The version directive has to precede any other GLSL, so bodies must not carry their own.
  return std::string(version) + "precision highp float;\n";
}

ShaderProgram::~ShaderProgram() {
  if (program != 0) glDeleteProgram(program);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody,
                          std::string_view fragmentBody, std::string* error,
                          ShaderDialect dialect) {
  const std::string header = ShaderHeader(dialect);
  std::string log;
  // Captures log by reference, so it reports text written after this point.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(name) + ": " + what + " " + log;
    return false;
  };
  GLuint vertex = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), &log);
  if (vertex == 0) return fail("vertex shader failed to compile:");
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), &log);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return fail("fragment shader failed to compile:");
  }
  GLuint linked = glCreateProgram();
  glAttachShader(linked, vertex);
  glAttachShader(linked, fragment);
  glLinkProgram(linked);
  // While attached, shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(linked, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    log = ProgramLog(linked);
    glDeleteProgram(linked);
    return fail("failed to link:");
  }
  // Uniform locations fetched from the old program do not carry over to the new one.
  if (program != 0) glDeleteProgram(program);
  program = linked;
  return true;
}

GLint ShaderProgram::Uniform(const char* uniformName) const {
  return program == 0 ? -1 : glGetUniformLocation(program, uniformName);
}

}  // namespace platform::gl
