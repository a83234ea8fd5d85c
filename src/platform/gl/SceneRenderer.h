#pragma once
// Draws the 3D part of a frame from a DrawList: one instanced call per mesh batch and per
// billboard batch, one for every blob shadow, one per particle batch. Owns the uploaded
// primitive meshes (each uploaded once) and the per-frame instance buffers.
//
// Colour: instance colours are converted to linear light on the CPU, lit per vertex in
// linear, and written out sRGB-encoded by the shader (the default framebuffer is not an
// sRGB one). Particles and blob shadows blend in sRGB, as UI does.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderProgram.h"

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
  struct MeshInstanceData {
    engine::Mat4 world;
    engine::Vec4 color;  // linear
  };

  void DrawBatch(const engine::DrawList::MeshBatch& batch, const SceneView& view, bool billboard,
                 FrameStats& stats);
  void DrawShadows(const engine::DrawList& list, const SceneView& view, FrameStats& stats);
  void DrawParticles(const engine::DrawList& list, const SceneView& view, FrameStats& stats);

  ShaderProgram meshProgram;
  ShaderProgram shadowProgram;
  ShaderProgram particleProgram;
  std::array<MeshBuffers, 6> meshes{};
  GLuint meshInstances = 0;
  GLuint quadCorners = 0;
  GLuint shadowVao = 0;
  GLuint shadowInstances = 0;
  GLuint particleVao = 0;
  GLuint particleInstances = 0;
  std::vector<MeshInstanceData> meshScratch;
  std::vector<engine::Vec4> vec4Scratch;
};

}  // namespace platform::gl
