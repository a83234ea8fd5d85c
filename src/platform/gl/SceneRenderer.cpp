#include "platform/gl/SceneRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/BillboardMode.h"
#include "engine/render/PrimitiveMesh.h"
#include "platform/gl/BlobShadow.h"
#include "platform/gl/Shaders.h"

namespace platform::gl {
namespace {

using engine::Vec3;
using engine::Vec4;

// Toward the light: high, from the front left, so the faces a camera behind and above the
// scene sees come out in three clearly different shades.
const Vec3 kLightDirection = glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));
const Vec3 kLightColor(0.75f, 0.72f, 0.66f);
const Vec3 kSkyAmbient(0.36f, 0.38f, 0.42f);
const Vec3 kGroundAmbient(0.22f, 0.21f, 0.20f);
// Just above the floor; polygon offset keeps it from fighting a floor at exactly y = 0.
constexpr float kShadowHeight = 0.004f;

constexpr float kQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Streams a frame's data: a fresh store each time, so the driver never waits on last frame.
void Upload(GLuint buffer, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void InstanceAttribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  glVertexAttribDivisor(location, 1);
}

// A VAO over the shared unit quad with per-instance vec4 attributes from `instances`.
GLuint MakeQuadVao(GLuint corners, GLuint instances, int vec4PerInstance) {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, corners);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  const auto stride = static_cast<GLsizei>(vec4PerInstance * sizeof(Vec4));
  for (int i = 0; i < vec4PerInstance; ++i) {
    InstanceAttribute(static_cast<GLuint>(1 + i), 4, stride, static_cast<size_t>(i) * sizeof(Vec4));
  }
  glBindVertexArray(0);
  return vao;
}

Vec4 Linear(engine::Color color) {
  const engine::Color linear = color.ToLinear();
  return Vec4(linear.r, linear.g, linear.b, linear.a);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (MeshBuffers& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  glDeleteVertexArrays(1, &shadowVao);
  glDeleteVertexArrays(1, &particleVao);
  const GLuint buffers[] = {meshInstances, quadCorners, shadowInstances, particleInstances};
  glDeleteBuffers(4, buffers);
}

bool SceneRenderer::Init(std::string* error) {
  if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !shadowProgram.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !particleProgram.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                             error)) {
    return false;
  }
  glGenBuffers(1, &meshInstances);
  for (int i = 0; i < engine::kPrimitiveMeshCount; ++i) {
    const engine::MeshData& data =
        engine::GetPrimitiveMeshData(static_cast<engine::PrimitiveMesh>(i));
    MeshBuffers& mesh = meshes[static_cast<size_t>(i)];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(engine::MeshData::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          Offset(offsetof(engine::MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          Offset(offsetof(engine::MeshData::Vertex, normal)));
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  glBindVertexArray(0);

  glGenBuffers(1, &quadCorners);
  glBindBuffer(GL_ARRAY_BUFFER, quadCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadCorners), kQuadCorners, GL_STATIC_DRAW);
  glGenBuffers(1, &shadowInstances);
  glGenBuffers(1, &particleInstances);
  shadowVao = MakeQuadVao(quadCorners, shadowInstances, 1);
  particleVao = MakeQuadVao(quadCorners, particleInstances, 2);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void SceneRenderer::Draw(const engine::DrawList& list, const SceneView& view, FrameStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise by the right-hand rule, and the camera's view is
  // left-handed (+z forward), so a face toward the camera is clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  glUseProgram(meshProgram.Id());
  glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  glUniform3fv(meshProgram.Uniform("uLightDirection"), 1, glm::value_ptr(kLightDirection));
  glUniform3fv(meshProgram.Uniform("uLightColor"), 1, glm::value_ptr(kLightColor));
  glUniform3fv(meshProgram.Uniform("uSkyAmbient"), 1, glm::value_ptr(kSkyAmbient));
  glUniform3fv(meshProgram.Uniform("uGroundAmbient"), 1, glm::value_ptr(kGroundAmbient));
  for (const auto& batch : list.meshes) DrawBatch(batch, view, false, stats);
  for (const auto& batch : list.billboards) DrawBatch(batch, view, true, stats);

  // Everything see-through from here: tested against the depth of the solid scene, not
  // written to it, so overlapping blobs and puffs do not cut holes in each other.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawShadows(list, view, stats);
  DrawParticles(list, view, stats);

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::DrawBatch(const engine::DrawList::MeshBatch& batch, const SceneView& view,
                              bool billboard, FrameStats& stats) {
  if (batch.instances.empty() || !engine::IsValid(batch.mesh)) return;
  meshScratch.clear();
  bool seeThrough = false;
  for (const auto& instance : batch.instances) {
    const engine::Mat4 world =
        billboard ? engine::BillboardMatrix(instance.world, batch.billboard, view.cameraRotation)
                  : instance.world;
    meshScratch.push_back({world, Linear(instance.color)});
    seeThrough = seeThrough || instance.color.a < 0.999f;
  }
  const MeshBuffers& mesh = meshes[static_cast<size_t>(batch.mesh)];
  glBindVertexArray(mesh.vao);
  Upload(meshInstances, meshScratch.data(), meshScratch.size() * sizeof(MeshInstanceData));
  constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshInstanceData));
  for (GLuint column = 0; column < 4; ++column) {
    InstanceAttribute(2 + column, 4, kStride, column * sizeof(Vec4));
  }
  InstanceAttribute(6, 4, kStride, offsetof(MeshInstanceData, color));

  const bool lit = batch.material == nullptr || batch.material->lit;
  glUniform1f(meshProgram.Uniform("uLit"), lit ? 1.0f : 0.0f);
  if (seeThrough) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  const auto count = static_cast<GLsizei>(meshScratch.size());
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, Offset(0), count);
  if (seeThrough) glDisable(GL_BLEND);
  stats.drawCalls += 1;
  stats.instances += count;
  stats.triangles += count * (mesh.indexCount / 3);
}

void SceneRenderer::DrawShadows(const engine::DrawList& list, const SceneView& view,
                                FrameStats& stats) {
  vec4Scratch.clear();
  for (const auto& batch : list.meshes) {
    const bool lit = batch.material == nullptr || batch.material->lit;
    for (const auto& instance : batch.instances) {
      if (auto blob = BlobShadowFor(instance.world, lit)) {
        vec4Scratch.emplace_back(blob->x, blob->z, blob->radius, blob->strength);
      }
    }
  }
  if (vec4Scratch.empty()) return;
  glUseProgram(shadowProgram.Id());
  glUniformMatrix4fv(shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  glUniform1f(shadowProgram.Uniform("uGroundHeight"), kShadowHeight);
  Upload(shadowInstances, vec4Scratch.data(), vec4Scratch.size() * sizeof(Vec4));
  glBindVertexArray(shadowVao);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  const auto count = static_cast<GLsizei>(vec4Scratch.size());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats.drawCalls += 1;
  stats.instances += count;
  stats.triangles += count * 2;
}

void SceneRenderer::DrawParticles(const engine::DrawList& list, const SceneView& view,
                                  FrameStats& stats) {
  if (list.particles.empty()) return;
  glUseProgram(particleProgram.Id());
  glUniformMatrix4fv(particleProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  const Vec3 right = view.cameraRotation * Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 up = view.cameraRotation * Vec3(0.0f, 1.0f, 0.0f);
  glUniform3fv(particleProgram.Uniform("uCameraRight"), 1, glm::value_ptr(right));
  glUniform3fv(particleProgram.Uniform("uCameraUp"), 1, glm::value_ptr(up));
  glBindVertexArray(particleVao);
  for (const auto& batch : list.particles) {
    if (batch.particles.empty()) continue;
    vec4Scratch.clear();
    for (const auto& p : batch.particles) {
      vec4Scratch.emplace_back(p.position, p.size);
      vec4Scratch.push_back(p.color.ToVec4());
    }
    Upload(particleInstances, vec4Scratch.data(), vec4Scratch.size() * sizeof(Vec4));
    const auto count = static_cast<GLsizei>(batch.particles.size());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    stats.drawCalls += 1;
    stats.instances += count;
    stats.triangles += count * 2;
  }
}

}  // namespace platform::gl
