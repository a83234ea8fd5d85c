/*
 * Plays the kitchen demo to its end without a window and boils it down to one printable line.
 * RunDemo loads the content, builds the demo into a world made from the seed, steps that world and
 * only then reads the figures. When loading or building fails it returns early, with the error set
 * and the summary at its defaults.
 */
#include "app/desktop/DemoScene.h"

#include <cstdio>

#include "app/desktop/KitchenDemo.h"
#include "content/ContentLoader.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

DemoRun RunDemo(uint64_t seed, uint64_t frames, const std::filesystem::path& contentFolder) {
  DemoRun run;
  const content::ContentResult loaded = content::LoadGameContent(
      contentFolder.empty() ? content::DefaultContentFolder() : contentFolder);
  if (!loaded.Ok()) {
    run.error = loaded.error;
    return run;
  }
  engine::World world(seed);
  const KitchenDemo demo = BuildKitchenDemo(world, loaded.content);
  if (!demo.loop.Exists()) {
    run.error = "the first level has no chef or machine template to show";
    return run;
  }
  platform::RunHeadless(world, platform::HeadlessOptions{frames});
  // The world is local and goes on return, so the summary takes plain values, read while it still
  // exists.
  run.summary = DemoSummary{seed,
                            frames,
                            world.ObjectCount(),
                            world.GetTime().Clock(),
                            demo.loop->Served(),
                            engine::HashWorld(world)};
  return run;
}

std::string FormatSummary(const DemoSummary& s) {
  char line[192];
  std::snprintf(line, sizeof line,
                "curbside demo: seed=%llu frames=%llu objects=%zu clock=%.3fs served=%d "
                "hash=%016llx",
                static_cast<unsigned long long>(s.seed), static_cast<unsigned long long>(s.frames),
                s.objects, s.clock, s.served, static_cast<unsigned long long>(s.hash));
  return line;
}

}  // namespace app
