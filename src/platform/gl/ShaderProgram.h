#pragma once
// Compiles and links one GLSL program. Sources are written once as a body that is valid
// GLSL 3.30 core and GLSL ES 3.00; only the version line put in front of them differs.
#include <string>
#include <string_view>

#include "platform/gl/GlHeaders.h"

namespace platform::gl {

enum class ShaderDialect { DesktopCore330, Es300 };

// What this build's context speaks: WebGL2 in the browser, GL 3.3 core elsewhere.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kTargetDialect = ShaderDialect::Es300;
#else
inline constexpr ShaderDialect kTargetDialect = ShaderDialect::DesktopCore330;
#endif

// The version line (and default precision) a body is compiled with.
std::string ShaderHeader(ShaderDialect dialect);

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Builds the program; on failure returns false and sets error to "<name>: <stage> <log>".
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
             std::string* error, ShaderDialect dialect = kTargetDialect);

  GLuint Id() const { return program; }
  // -1 when the program has no such uniform (the compiler may have dropped an unused one).
  GLint Uniform(const char* uniformName) const;

 private:
  GLuint program = 0;
};

}  // namespace platform::gl
