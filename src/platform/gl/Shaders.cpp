/*
 * GLSL sources for four vertex and fragment pairs: meshes, blob shadows, particles and UI. Each
 * vertex body combines attributes with uniforms to place a vertex and hands colour, strength or
 * local coordinates to its fragment body, so out and in declarations must agree in name, type and
 * flat qualifier.
 */
#include "platform/gl/Shaders.h"

namespace platform::gl::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// The affine world matrix by rows.
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iLit;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
flat out vec4 vColor;

vec3 LinearToSrgb(vec3 c) {
  vec3 low = c * 12.92;
  vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
  return mix(low, high, step(vec3(0.0031308), c));
}

void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  // A face's own axes survive a per-axis scale, so the matrix's 3x3 part is enough for boxes.
  vec3 n = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
  float lengthSquared = dot(n, n);
  n = lengthSquared > 0.0 ? n * inversesqrt(lengthSquared) : vec3(0.0, 1.0, 0.0);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 light = mix(vec3(1.0), ambient + uLightColor * diffuse, iLit);
  vColor = vec4(LinearToSrgb(clamp(iColor.rgb * light, 0.0, 1.0)), iColor.a);
}
)";

const char* const kMeshFragment = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// iShadow holds centre x, centre z, corner scale and strength. Centre (2, 5) with scale 3 puts
// corner (1, -1) at x 5, z 2.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iShadow;
uniform mat4 uViewProjection;
uniform float uGroundHeight;
out vec2 vLocal;
flat out float vStrength;
void main() {
  vec2 ground = iShadow.xy + aCorner * iShadow.z;
  vec3 p = vec3(ground.x, uGroundHeight, ground.y);
  gl_Position = uViewProjection * vec4(p, 1.0);
  vLocal = aCorner;
  vStrength = iShadow.w;
}
)";

// Full strength up to radius 0.45, half at 0.725, nothing from 1 on, so the quad's corners stay
// invisible.
const char* const kShadowFragment = R"(
in vec2 vLocal;
flat in float vStrength;
layout(location = 0) out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.45, 1.0, length(vLocal));
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * edge);
}
)";

// iParticle.w is the full size, hence the halving: size 2 moves corner (1, 0) one camera-right
// vector from the centre.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iParticle;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
flat out vec4 vColor;
void main() {
  float halfSize = iParticle.w * 0.5;
  vec3 p = iParticle.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * halfSize;
  gl_Position = uViewProjection * vec4(p, 1.0);
  vLocal = aCorner;
  vColor = iColor;
}
)";

// Solid up to radius 0.6, half alpha at 0.8, gone at 1.
const char* const kParticleFragment = R"(
in vec2 vLocal;
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(vLocal));
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Maps pixels to clip space without flipping y: on an 800 pixel wide screen x = 0, 400 and 800
// become -1, 0 and 1.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vTextured = aTextured;
}
)";

// vTextured 0 forces coverage to 1, so solid shapes ignore whatever the atlas holds at their uv.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
  float coverage = mix(1.0, texture(uAtlas, vUv).r, vTextured);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace platform::gl::shaders
