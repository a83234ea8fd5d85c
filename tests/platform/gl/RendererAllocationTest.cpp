// The renderer's frame in steady state touches neither the heap nor the GPU buffers' storage:
// this program replaces operator new to count every allocation made while Render runs.
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "platform/gl/BenchScene.h"
#include "platform/gl/Renderer.h"

namespace {

// These have constant initialisers, so they are ready even for an operator new that runs before
// main, while other files set up their globals. They are atomic because the replaced operators
// serve the threads of the whole program.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Counts first, then allocates. Size 0 becomes 1, since malloc may return null for 0 and operator
// new must not. An alignment above the default goes to aligned_alloc, with the size rounded up to
// a multiple of it: 100 bytes at 64 become (100 + 63) / 64 * 64 = 128. It must not use new itself,
// which would call back into this function.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (size == 0) size = 1;
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Out of line, so the compiler does not see free() meet a new-expression's pointer and warn.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

// The plain, array and aligned forms share one allocator, and the matching deletes go to free,
// which takes memory from malloc and aligned_alloc alike. Change them as a set: a block from here
// handed to a different allocator's delete could corrupt the heap.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
// The nothrow forms are noexcept, so the bad_alloc thrown by Allocate has to end here as null; let
// out, it would terminate the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Allocations made by `fn`.
template <class Fn>
long CountAllocations(Fn&& fn) {
  // Zeroed before counting starts and read after it stops, so the test's own allocations stay out.
  // The flag holds for the whole program: while fn runs, an allocation through new on another
  // thread counts too.
  allocations = 0;
  counting = true;
  fn();
  counting = false;
  return allocations.load();
}

// Beside the bench scene's boxes and canvas, something of every other kind the renderer
// draws: billboards, see-through and unlit meshes, particles, wrapped and turned UI.
void AddEveryKind(engine::World& world) {
  const auto sign = engine::Material::Create("Sign", engine::Color::FromHex(0xCC2222), false);
  const auto glass = engine::Material::Create("Glass", engine::Color(0.5f, 0.8f, 1.0f, 0.4f));
  // x runs from 0 * 3 - 6 = -6 to 4 * 3 - 6 = 6. The five boards and five balls are the 10 added
  // to the box count in the test's instance check.
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& board = world.CreateObject("Board");
    board.GetTransform().SetLocalPosition(Vec3(static_cast<float>(i) * 3.0f - 6.0f, 4.0f, 0.0f));
    board.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Quad, sign)
        .SetBillboard(engine::BillboardMode::FaceCamera);
    engine::GameObject& ball = world.CreateObject("Ball");
    ball.GetTransform().SetLocalPosition(Vec3(static_cast<float>(i) * 3.0f - 6.0f, 1.5f, -4.0f));
    ball.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere, glass);
  }
  engine::ParticleSettings puffs;
  puffs.rate = 40.0f;
  puffs.lifetime = 1.0f;
  puffs.gravity = Vec3(0.0f, 0.5f, 0.0f);
  world.CreateObject("Smoke").AddComponent<engine::ParticleEffect>(puffs);

  engine::GameObject& canvas = world.CreateObject("Overlay");
  canvas.AddComponent<engine::Canvas>().SetSortOrder(1);
  engine::GameObject& note = world.CreateObject("Note", &canvas.GetTransform());
  note.AddComponent<engine::RectLayout>().sizeDelta = Vec2(600.0f, 300.0f);
  note.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 12.0f));
  note.AddComponent<engine::Image>().color = Vec4(1.0f, 1.0f, 0.8f, 0.9f);
  auto& text = note.AddComponent<engine::Text>();
  text.text = "Two lines\nof text";
  text.SetFontSize(48.0f);
}

TEST(RendererAllocationTest, ASettledSceneDrawsWithoutTouchingTheHeapOrGrowingBuffers) {
  // Declared before the renderer, so it is destroyed after it: GL objects can be released only
  // while their context exists.
  testing_support::GlTestContext context;
  std::string why;
  if (!context.Open(kWidth, kHeight, &why)) GTEST_SKIP() << why;
  std::string error;
  auto renderer = platform::gl::Renderer::Create({}, &error);
  ASSERT_NE(renderer, nullptr) << error;
  engine::World world(1);
  platform::gl::BuildRendererBenchScene(world, true);
  AddEveryKind(world);

  // The counter counts: an allocation inside it shows.
  EXPECT_EQ(CountAllocations([] { auto held = std::make_unique<std::array<char, 64>>(); }), 1);

  // Step stays outside the count: the world may allocate as it moves on, and the claim is about
  // Render alone.
  auto frame = [&] {
    world.Step();
    return CountAllocations([&] { renderer->Render(world, kWidth, kHeight); });
  };
  for (int i = 0; i < 60; ++i) frame();  // particles fill up, buffers grow to size
  long total = 0;
  int growths = 0;
  int particleFrames = 0;
  for (int i = 0; i < 100; ++i) {
    total += frame();
    const platform::gl::FrameStats stats = renderer->LastFrameStats();
    growths += stats.bufferGrowths;
    // Boxes, spheres, quads, shadows, particles, UI.
    if (stats.drawCalls == 6) ++particleFrames;
    EXPECT_GT(stats.instances, platform::gl::kBenchBoxCount + 10);
  }
  EXPECT_EQ(total, 0) << "heap allocations in 100 settled frames";
  EXPECT_EQ(growths, 0) << "GPU buffers regrown in 100 settled frames";
  // Guards the two zeros above: a frame with, say, no live particles would make fewer draw calls
  // and could pass them without exercising that part of the renderer.
  EXPECT_EQ(particleFrames, 100) << "every frame drew every kind";
}

}  // namespace
