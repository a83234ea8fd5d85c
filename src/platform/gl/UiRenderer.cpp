/*
 * Init builds the shader, uploads the glyph atlas and records the vertex layout in a vertex array;
 * it must succeed before Draw. Draw then streams the mesh's vertices into the one buffer and
 * issues a single call, adding to the frame's counters.
 */
#include "platform/gl/UiRenderer.h"

#include <cstddef>

#include "platform/gl/Shaders.h"

namespace platform::gl {
namespace {

// With a buffer bound, GL reads the attribute pointer argument as a byte offset into it.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

UiRenderer::~UiRenderer() {
  glDeleteVertexArrays(1, &vao);
  glDeleteTextures(1, &atlas);
}

bool UiRenderer::Init(const FontAtlas& font, std::string* error) {
  if (!program.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  // Rows are tightly packed single bytes. The default alignment of 4 would read a 510 wide atlas
  // as if rows were 512 bytes apart and skew it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font.Pixels().data());
  // The default minifying filter needs mipmaps, and only level 0 is uploaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  vertices.Create();
  // Each attribute pointer call records the buffer bound at that moment. Upload later resizes the
  // same buffer name, so this layout stays valid.
  glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
  constexpr auto kStride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, textured)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void UiRenderer::Draw(const UiMesh& mesh, engine::Vec2 drawableSize, FrameStats& stats) {
  if (mesh.vertices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, not 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program.Id());
  glUniform2f(program.Uniform("uScreenSize"), drawableSize.x, drawableSize.y);
  glUniform1i(program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(vao);
  if (vertices.Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(UiVertex))) {
    stats.bufferGrowths += 1;
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.vertices.size()));
  stats.drawCalls += 1;
  stats.triangles += static_cast<int>(mesh.TriangleCount());
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisable(GL_BLEND);
}

}  // namespace platform::gl
