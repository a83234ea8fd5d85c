/*
 * Draws a DrawList in a fixed order: opaque meshes and billboards, see-through ones, ground
 * shadows, particles. Draw has StageMeshes gather instances into one contiguous run per group,
 * uploads them together and issues an instanced call for each run that is not empty. DrawShadows
 * and DrawParticles rely on the blend, depth and cull state Draw sets before calling them, and
 * take turns with one staging vector. Init has to succeed first, as it makes the programs, vertex
 * arrays and buffers used here.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/BillboardMode.h"
#include "engine/render/PrimitiveMesh.h"
#include "platform/gl/BlobShadow.h"
#include "platform/gl/SceneLight.h"
#include "platform/gl/Shaders.h"

namespace platform::gl {
namespace {

using engine::Vec3;
using engine::Vec4;


// Two triangles spanning -1 to 1 on both axes. Two corners are repeated, so the quads need no
// index buffer and draw with 6 vertices.
constexpr float kQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call and changes the bound
// vertex array. Divisor 1 moves on once per instance.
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
  // Attribute 0 keeps the default divisor of 0, so the corners advance per vertex while the rest
  // advance per instance.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // With 2 vectors per instance the stride is 32 bytes and attribute 2 starts at byte 16.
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

bool SeeThrough(const engine::DrawList::MeshInstance& instance) {
  // The margin lets an alpha that rounding left just under 1 count as opaque, while 254/255, about
  // 0.996, is see-through.
  return instance.color.a < 0.999f;
}

// The group of an instance: its mesh, opaque first.
size_t GroupOf(engine::PrimitiveMesh mesh, bool seeThrough) {
  // With N mesh types, mesh 2 is group 2 when opaque and N + 2 when see-through; group % N gives
  // the mesh back.
  return static_cast<size_t>(seeThrough) * engine::kPrimitiveMeshCount +
         static_cast<size_t>(mesh);
}

void CountGrowth(bool grew, FrameStats& stats) {
  if (grew) stats.bufferGrowths += 1;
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
  glDeleteBuffers(1, &quadCorners);
}

bool SceneRenderer::Init(std::string* error) {
  if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !shadowProgram.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !particleProgram.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                             error)) {
    return false;
  }
  meshInstances.Create();
  for (int i = 0; i < engine::kPrimitiveMeshCount; ++i) {
    const engine::MeshData& data =
        engine::GetPrimitiveMeshData(static_cast<engine::PrimitiveMesh>(i));
    MeshBuffers& mesh = meshes[static_cast<size_t>(i)];
    glGenVertexArrays(1, &mesh.vao);
    // Bound before the buffers, so that this array records the attribute sources and the index
    // buffer.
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
  // The buffers must exist before MakeQuadVao, which ties their ids into the vertex arrays.
  shadowInstances.Create();
  particleInstances.Create();
  // A shadow is one vector (x, z, radius, strength); a particle is two (position and size, then
  // colour).
  shadowVao = MakeQuadVao(quadCorners, shadowInstances.Id(), 1);
  particleVao = MakeQuadVao(quadCorners, particleInstances.Id(), 2);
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
  SetSceneLight(meshProgram);
  StageMeshes(list, view);
  CountGrowth(meshInstances.Upload(meshStaging.data(),
                                   meshStaging.size() * sizeof(MeshInstanceData)),
              stats);
  for (size_t group = 0; group < static_cast<size_t>(kGroupCount); ++group) {
    const size_t first = groupStart[group];
    const auto count = static_cast<GLsizei>(groupStart[group + 1] - first);
    if (count == 0) continue;
    if (group == static_cast<size_t>(engine::kPrimitiveMeshCount)) {
      // The first see-through group: blended over everything solid, still writing depth.
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const MeshBuffers& mesh = meshes[group % engine::kPrimitiveMeshCount];
    glBindVertexArray(mesh.vao);
    // No base instance in GL 3.3 or WebGL2: the instance attributes point at the group.
    glBindBuffer(GL_ARRAY_BUFFER, meshInstances.Id());
    constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshInstanceData));
    // For a group starting at instance 10 the pointers begin 10 records in, so the call's instance
    // 0 reads record 10.
    const size_t base = first * sizeof(MeshInstanceData);
    for (GLuint row = 0; row < 3; ++row) {
      InstanceAttribute(2 + row, 4, kStride, base + row * sizeof(Vec4));
    }
    InstanceAttribute(5, 4, kStride, base + offsetof(MeshInstanceData, color));
    InstanceAttribute(6, 1, kStride, base + offsetof(MeshInstanceData, lit));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, Offset(0), count);
    stats.drawCalls += 1;
    stats.instances += count;
    // A mesh of 36 indices drawn 5 times adds 5 * 12 = 60 triangles.
    stats.triangles += count * (mesh.indexCount / 3);
  }

  // Everything see-through from here: tested against the depth of the solid scene, not
  // written to it, so overlapping blobs and puffs do not cut holes in each other.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawShadows(list, view, stats);
  DrawParticles(list, view, stats);

  // Depth writes are put back, and the test goes off so that what follows draws over the scene.
  // Blending stays on and culling off.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::StageMeshes(const engine::DrawList& list, const SceneView& view) {
  // Two passes, a count and a fill, so each group lands in one run without sorting.
  std::array<size_t, kGroupCount> counts{};
  auto count = [&](const std::vector<engine::DrawList::MeshBatch>& batches) {
    for (const auto& batch : batches) {
      if (!engine::IsValid(batch.mesh)) continue;
      for (const auto& instance : batch.instances) {
        counts[GroupOf(batch.mesh, SeeThrough(instance))] += 1;
      }
    }
  };
  count(list.meshes);
  count(list.billboards);
  groupStart[0] = 0;
  // Running sums: counts of 3, 0, 2 give starts 0, 3, 3, 5, so group g spans groupStart[g] up to
  // groupStart[g + 1] and an empty one has equal ends.
  for (size_t g = 0; g < counts.size(); ++g) groupStart[g + 1] = groupStart[g] + counts[g];
  meshStaging.resize(groupStart.back());

  std::array<size_t, kGroupCount> cursor{};
  // One write position per group; the last entry of groupStart is the total and belongs to no
  // group.
  std::copy(groupStart.begin(), groupStart.end() - 1, cursor.begin());
  auto fill = [&](const std::vector<engine::DrawList::MeshBatch>& batches, bool billboard) {
    for (const auto& batch : batches) {
      // Has to skip the same batches as the count and choose the same groups, or the cursors would
      // run into the next group's slots.
      if (!engine::IsValid(batch.mesh)) continue;
      const float lit = batch.material == nullptr || batch.material->lit ? 1.0f : 0.0f;
      for (const auto& instance : batch.instances) {
        // Billboards are turned to the camera here on the CPU, so the shader treats them like any
        // mesh.
        const engine::Mat4 world =
            billboard
                ? engine::BillboardMatrix(instance.world, batch.billboard, view.cameraRotation)
                : instance.world;
        // The cursor moves on after each write, so a group keeps the list's order, meshes before
        // billboards; nothing is sorted by distance.
        MeshInstanceData& out = meshStaging[cursor[GroupOf(batch.mesh, SeeThrough(instance))]++];
        for (int row = 0; row < 3; ++row) {
          // The matrix is indexed by column first; its bottom row, 0 0 0 1 for an affine matrix,
          // is dropped.
          out.rows[row] = Vec4(world[0][row], world[1][row], world[2][row], world[3][row]);
        }
        out.color = Linear(instance.color);
        out.lit = lit;
      }
    }
  };
  fill(list.meshes, false);
  fill(list.billboards, true);
}

void SceneRenderer::DrawShadows(const engine::DrawList& list, const SceneView& view,
                                FrameStats& stats) {
  // Shared with DrawParticles, which clears it, so the upload has to happen before this returns.
  vec4Staging.clear();
  for (const auto& batch : list.meshes) {
    const bool lit = batch.material == nullptr || batch.material->lit;
    for (const auto& instance : batch.instances) {
      if (auto blob = BlobShadowFor(instance.world, lit)) {
        vec4Staging.emplace_back(blob->x, blob->z, blob->radius, blob->strength);
      }
    }
  }
  if (vec4Staging.empty()) return;
  glUseProgram(shadowProgram.Id());
  glUniformMatrix4fv(shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  glUniform1f(shadowProgram.Uniform("uGroundHeight"), kBlobShadowGroundHeight);
  CountGrowth(shadowInstances.Upload(vec4Staging.data(), vec4Staging.size() * sizeof(Vec4)),
              stats);
  glBindVertexArray(shadowVao);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Nudges the blobs toward the viewer so a surface at the ground height does not win the depth
  // test in patches.
  glPolygonOffset(-1.0f, -1.0f);
  const auto count = static_cast<GLsizei>(vec4Staging.size());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats.drawCalls += 1;
  stats.instances += count;
  stats.triangles += count * 2;
}

void SceneRenderer::DrawParticles(const engine::DrawList& list, const SceneView& view,
                                  FrameStats& stats) {
  // Every effect in one call: a particle's colour already carries its material's.
  vec4Staging.clear();
  for (const auto& batch : list.particles) {
    for (const auto& p : batch.particles) {
      // Two vectors per particle, in the order and count particleVao was built for.
      vec4Staging.emplace_back(p.position, p.size);
      vec4Staging.push_back(p.color.ToVec4());
    }
  }
  if (vec4Staging.empty()) return;
  glUseProgram(particleProgram.Id());
  glUniformMatrix4fv(particleProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  // The camera's own x and y axes in world space; every quad shares them, so all face the camera.
  const Vec3 right = view.cameraRotation * Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 up = view.cameraRotation * Vec3(0.0f, 1.0f, 0.0f);
  glUniform3fv(particleProgram.Uniform("uCameraRight"), 1, glm::value_ptr(right));
  glUniform3fv(particleProgram.Uniform("uCameraUp"), 1, glm::value_ptr(up));
  CountGrowth(particleInstances.Upload(vec4Staging.data(), vec4Staging.size() * sizeof(Vec4)),
              stats);
  glBindVertexArray(particleVao);
  // 10 staged vectors make 5 particles.
  const auto count = static_cast<GLsizei>(vec4Staging.size() / 2);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  stats.drawCalls += 1;
  stats.instances += count;
  stats.triangles += count * 2;
}

}  // namespace platform::gl
