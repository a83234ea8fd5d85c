#include "platform/gl/InstancedFloor.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/World.h"
#include "platform/gl/BenchScene.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/SceneLight.h"
#include "platform/gl/Shaders.h"

namespace platform::gl {
namespace {

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// The renderer's mesh instance layout: three matrix rows, a linear colour, lit.
struct Instance {
  float rows[3][4];
  float color[4];
  float lit;
};

}  // namespace

InstancedFloor::~InstancedFloor() {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(3, buffers);
}

bool InstancedFloor::Init(std::string* error) {
  if (!program.Build("floor", shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
  // The bench scene's boxes and camera, read once.
  engine::World world(1);
  BuildRendererBenchScene(world, true);
  const engine::DrawList list = engine::CollectDrawList(world);
  std::vector<Instance> instances;
  for (const auto& batch : list.meshes) {
    for (const auto& box : batch.instances) {
      Instance out{};
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) out.rows[row][column] = box.world[column][row];
      }
      const engine::Color linear = box.color.ToLinear();
      const float color[4] = {linear.r, linear.g, linear.b, linear.a};
      std::memcpy(out.color, color, sizeof(color));
      out.lit = 1.0f;
      instances.push_back(out);
    }
  }
  const engine::Mat4 vp = engine::Camera::Main(world)->ViewProjectionMatrix();
  std::memcpy(viewProjection, glm::value_ptr(vp), sizeof(viewProjection));

  const engine::MeshData& box = engine::GetPrimitiveMeshData(engine::PrimitiveMesh::Box);
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(3, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(box.vertices.size() * sizeof(engine::MeshData::Vertex)),
               box.vertices.data(), GL_STATIC_DRAW);
  constexpr auto kVertexStride = static_cast<GLsizei>(sizeof(engine::MeshData::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                        Offset(offsetof(engine::MeshData::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                        Offset(offsetof(engine::MeshData::Vertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(box.indices.size() * sizeof(uint16_t)), box.indices.data(),
               GL_STATIC_DRAW);
  indexCount = static_cast<GLsizei>(box.indices.size());

  glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.data(), GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Instance));
  const size_t offsets[] = {0, 16, 32, offsetof(Instance, color), offsetof(Instance, lit)};
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, i == 4 ? 1 : 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsets[i]));
    glVertexAttribDivisor(2 + i, 1);
  }
  glBindVertexArray(0);
  instanceCount = static_cast<GLsizei>(instances.size());
  return true;
}

void InstancedFloor::Draw(int drawableWidth, int drawableHeight) {
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(kSkyColor.r, kSkyColor.g, kSkyColor.b, kSkyColor.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glUseProgram(program.Id());
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
  SetSceneLight(program);
  glBindVertexArray(vao);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, Offset(0), instanceCount);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace platform::gl
