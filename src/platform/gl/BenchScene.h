#pragma once
// The scene the renderer benchmark times, at 540 x 960: with content, 2,000 lit boxes on a
// 50 x 40 grid (four materials, so four mesh calls plus one for their blob shadows) under a
// perspective main camera, and a full UI canvas (a top bar, a dozen images with shadows and
// fills, three labelled buttons, a line of text). Without content, only the camera: the
// cost of a frame that draws nothing.
namespace engine {
class World;
}

namespace platform::gl {

inline constexpr int kBenchBoxCount = 2000;

void BuildRendererBenchScene(engine::World& world, bool withContent);

}  // namespace platform::gl
