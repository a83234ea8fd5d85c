#pragma once
// Draws the 3D part of a frame from a DrawList: every mesh and billboard instance merged by
// primitive mesh, one instanced call per mesh for the opaque ones and one per mesh for the
// see-through ones after them; one call for every blob shadow, one for every particle.
// Materials differ only in colour and lighting, which travel per instance, so they do not
// split calls. Owns the uploaded primitive meshes (each uploaded once) and the instance
// streams, whose GPU and CPU storage is kept from frame to frame.
//
// Colour: instance colours are converted to linear light on the CPU, lit per vertex in
// linear, and written out sRGB-encoded by the shader (the default framebuffer is not an
// sRGB one). Particles and blob shadows blend in sRGB, as UI does.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PrimitiveMesh.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/StreamBuffer.h"

namespace platform::gl {

struct SceneView {
  engine::Mat4 viewProjection{1.0f};
  engine::Quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders and uploads the meshes; false with error on failure.
  bool Init(std::string* error);
  // Depth test and culling are on while it draws and left off after.
  void Draw(const engine::DrawList& list, const SceneView& view, FrameStats& stats);

 private:
  struct MeshBuffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  // The affine world matrix as three rows, so one instance is 68 bytes rather than 84.
  struct MeshInstanceData {
    engine::Vec4 rows[3];
    engine::Vec4 color;  // linear
    float lit = 1.0f;
  };
  // Opaque and see-through per mesh: see-through ones draw last, over the solid scene.
  static constexpr int kGroupCount = engine::kPrimitiveMeshCount * 2;

  void StageMeshes(const engine::DrawList& list, const SceneView& view);
  void DrawShadows(const engine::DrawList& list, const SceneView& view, FrameStats& stats);
  void DrawParticles(const engine::DrawList& list, const SceneView& view, FrameStats& stats);

  ShaderProgram meshProgram;
  ShaderProgram shadowProgram;
  ShaderProgram particleProgram;
  std::array<MeshBuffers, engine::kPrimitiveMeshCount> meshes{};
  StreamBuffer meshInstances;
  StreamBuffer shadowInstances;
  StreamBuffer particleInstances;
  GLuint quadCorners = 0;
  GLuint shadowVao = 0;
  GLuint particleVao = 0;
  // Staging kept between frames: cleared, never freed.
  std::vector<MeshInstanceData> meshStaging;
  std::array<size_t, kGroupCount + 1> groupStart{};
  std::vector<engine::Vec4> vec4Staging;
};

}  // namespace platform::gl
