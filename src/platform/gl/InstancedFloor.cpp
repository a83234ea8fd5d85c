/*
 * Init builds the bench scene once, turns its boxes, shadows and UI into static buffers, and keeps
 * the GL names, the draw counts and the camera matrix. Draw then sets state and issues three draws
 * from those, so it needs an Init that returned true. The world, the font and the staging vectors
 * are gone by then. The attribute locations and layouts have to match the shaders shared with the
 * renderer.
 */
#include "platform/gl/InstancedFloor.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/World.h"
#include "platform/gl/BenchScene.h"
#include "platform/gl/BlobShadow.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/SceneLight.h"
#include "platform/gl/Shaders.h"
#include "platform/gl/UiBuilder.h"
#include "platform/gl/UiMesh.h"

namespace platform::gl {
namespace {

using engine::Vec4;

// GL takes a byte offset into the bound buffer through a pointer parameter.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// The renderer's mesh instance layout: three matrix rows, a linear colour, lit.
struct Instance {
  // The fourth row of an affine matrix is 0 0 0 1, so it is left out.
  Vec4 rows[3];
  Vec4 color;
  float lit;
};

// The attribute records the buffer bound to GL_ARRAY_BUFFER at this moment, so Fill runs first.
// Divisor 0 advances per vertex, 1 per instance.
void Attribute(GLuint location, GLint size, GLsizei stride, size_t offset, GLuint divisor) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  glVertexAttribDivisor(location, divisor);
}

void Fill(GLenum target, GLuint buffer, const void* data, size_t bytes) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

}  // namespace

// GL ignores zero names, so nothing is deleted here after an Init that stopped early. The context
// has to be current.
InstancedFloor::~InstancedFloor() {
  glDeleteVertexArrays(3, vaos);
  glDeleteBuffers(6, buffers);
  glDeleteTextures(1, &atlas);
}

bool InstancedFloor::Init(int drawableWidth, int drawableHeight, std::string* error) {
  width = drawableWidth;
  height = drawableHeight;
  // Programs and font come first, so a failure in either returns before the arrays, buffers and
  // texture exist.
  if (!meshProgram.Build("floor", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !shadowProgram.Build("floor shadow", shaders::kShadowVertex, shaders::kShadowFragment,
                           error) ||
      !uiProgram.Build("floor ui", shaders::kUiVertex, shaders::kUiFragment, error)) {
    return false;
  }
  auto font = FontAtlas::Load(CURBSIDE_FONT_FILE, error);
  if (!font) return false;

  // The bench scene's boxes, shadows, UI and camera, read once.
  engine::World world(1);
  BuildRendererBenchScene(world, true);
  world.Step();
  const engine::DrawList list = engine::CollectDrawList(world);
  std::vector<Instance> boxes;
  std::vector<Vec4> shadows;
  for (const auto& batch : list.meshes) {
    for (const auto& box : batch.instances) {
      Instance out{};
      for (int row = 0; row < 3; ++row) {
        // Matrices are indexed by column, then row: row 1 collects the y parts of the three axes
        // and of the translation.
        out.rows[row] = Vec4(box.world[0][row], box.world[1][row], box.world[2][row],
                             box.world[3][row]);
      }
      const engine::Color linear = box.color.ToLinear();
      out.color = Vec4(linear.r, linear.g, linear.b, linear.a);
      // Mesh type and material are not read: each instance becomes a lit box, so the picture holds
      // for scenes made of lit boxes.
      out.lit = 1.0f;
      boxes.push_back(out);
      // Some instances may yield no blob, so shadowCount can be lower than boxCount.
      if (auto blob = BlobShadowFor(box.world, true)) {
        shadows.emplace_back(blob->x, blob->z, blob->radius, blob->strength);
      }
    }
  }
  UiMesh ui;
  BuildUiMesh(world, *font, engine::Vec2(static_cast<float>(width), static_cast<float>(height)),
              ui);
  const engine::Mat4 vp = engine::Camera::Main(world)->ViewProjectionMatrix();
  std::memcpy(viewProjection, glm::value_ptr(vp), sizeof(viewProjection));

  glGenVertexArrays(3, vaos);
  // In order: box vertices, box indices, box instances, quad corners, shadow blobs, UI vertices.
  glGenBuffers(6, buffers);
  // Boxes: the box mesh, one instance each.
  const engine::MeshData& box = engine::GetPrimitiveMeshData(engine::PrimitiveMesh::Box);
  glBindVertexArray(vaos[0]);
  Fill(GL_ARRAY_BUFFER, buffers[0], box.vertices.data(),
       box.vertices.size() * sizeof(engine::MeshData::Vertex));
  constexpr auto kVertexStride = static_cast<GLsizei>(sizeof(engine::MeshData::Vertex));
  Attribute(0, 3, kVertexStride, offsetof(engine::MeshData::Vertex, position), 0);
  Attribute(1, 3, kVertexStride, offsetof(engine::MeshData::Vertex, normal), 0);
  // The element buffer binding is stored in the bound vertex array, so Draw needs to bind only
  // vaos[0].
  Fill(GL_ELEMENT_ARRAY_BUFFER, buffers[1], box.indices.data(),
       box.indices.size() * sizeof(uint16_t));
  indexCount = static_cast<GLsizei>(box.indices.size());
  Fill(GL_ARRAY_BUFFER, buffers[2], boxes.data(), boxes.size() * sizeof(Instance));
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Instance));
  // Row 0 goes to location 2 at byte 0, row 1 to 3 at byte 16, row 2 to 4 at byte 32.
  for (GLuint row = 0; row < 3; ++row) Attribute(2 + row, 4, kStride, row * sizeof(Vec4), 1);
  Attribute(5, 4, kStride, offsetof(Instance, color), 1);
  Attribute(6, 1, kStride, offsetof(Instance, lit), 1);
  boxCount = static_cast<GLsizei>(boxes.size());

  // Shadows: a unit quad, one blob each.
  constexpr float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBindVertexArray(vaos[1]);
  Fill(GL_ARRAY_BUFFER, buffers[3], kCorners, sizeof(kCorners));
  Attribute(0, 2, 2 * sizeof(float), 0, 0);
  Fill(GL_ARRAY_BUFFER, buffers[4], shadows.data(), shadows.size() * sizeof(Vec4));
  Attribute(1, 4, sizeof(Vec4), 0, 1);
  shadowCount = static_cast<GLsizei>(shadows.size());

  // UI: its triangles and the glyph atlas.
  glBindVertexArray(vaos[2]);
  Fill(GL_ARRAY_BUFFER, buffers[5], ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
  constexpr auto kUiStride = static_cast<GLsizei>(sizeof(UiVertex));
  Attribute(0, 2, kUiStride, offsetof(UiVertex, position), 0);
  Attribute(1, 2, kUiStride, offsetof(UiVertex, uv), 0);
  Attribute(2, 4, kUiStride, offsetof(UiVertex, color), 0);
  Attribute(3, 1, kUiStride, offsetof(UiVertex, textured), 0);
  uiVertexCount = static_cast<GLsizei>(ui.vertices.size());
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->Width(), font->Height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, font->Pixels().data());
  // The texture has one level and the default minifying filter expects mipmaps, so without this it
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void InstancedFloor::Draw() {
  glViewport(0, 0, width, height);
  glClearColor(kSkyColor.r, kSkyColor.g, kSkyColor.b, kSkyColor.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The same states as the renderer: solid boxes, then blended shadows, then the UI on top.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(meshProgram.Id());
  glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
  SetSceneLight(meshProgram);
  glBindVertexArray(vaos[0]);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, Offset(0), boxCount);

  glEnable(GL_BLEND);
  // Alpha uses GL_ONE as its source factor so an opaque target stays opaque: 0.5 over 1.0 gives
  // 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(shadowProgram.Id());
  glUniformMatrix4fv(shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
  glUniform1f(shadowProgram.Uniform("uGroundHeight"), kBlobShadowGroundHeight);
  glBindVertexArray(vaos[1]);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the blobs slightly toward the viewer so they do not flicker against a surface at the
  // same height.
  glPolygonOffset(-1.0f, -1.0f);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, shadowCount);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  // The UI is layered by draw order alone, in front of whatever depth the boxes left.
  glDisable(GL_DEPTH_TEST);

  glUseProgram(uiProgram.Id());
  glUniform2f(uiProgram.Uniform("uScreenSize"), static_cast<float>(width),
              static_cast<float>(height));
  glUniform1i(uiProgram.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(vaos[2]);
  glDrawArrays(GL_TRIANGLES, 0, uiVertexCount);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace platform::gl
