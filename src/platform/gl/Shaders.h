#pragma once
// The renderer's GLSL bodies, written to compile both as GLSL 3.30 core and as GLSL ES 3.00
// (ShaderProgram puts the version line in front). Attribute locations are fixed here and
// matched by the buffers that feed them.
namespace platform::gl::shaders {

// Instanced lit meshes: per-vertex position and normal, per-instance world matrix and linear
// colour. Lighting runs per vertex and is passed flat, which gives the faceted low-poly look
// and keeps the fragment work (the cost on a software rasteriser) to a copy. Writes sRGB.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Blob shadows: a unit quad per instance, laid flat on the ground, darkest in the middle.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Particles: camera-facing soft discs, per-instance position, size and sRGB colour.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// UI: pixel-space triangles, a solid colour or the glyph atlas's coverage times a colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::gl::shaders
