#include "app/curbside/HeadlessGame.h"

#include <cstdio>
#include <string>

#include "app/curbside/GameSession.h"
#include "engine/core/Log.h"
#include "engine/scene/WorldHash.h"
#include "engine/storage/Json.h"
#include "flow/LogCounter.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {
namespace {

// Swaps a counting sink in for the life of the object, still passing every line on.
class CountedLog {
 public:
  CountedLog() : shown(engine::SetLogSink({})) {
    engine::SetLogSink(counter.SinkForwardingTo(shown));
  }
  ~CountedLog() { engine::SetLogSink(shown); }
  CountedLog(const CountedLog&) = delete;
  CountedLog& operator=(const CountedLog&) = delete;

  const flow::LogCounter& Counter() const { return counter; }

 private:
  flow::LogCounter counter;
  engine::LogSink shown;
};

}  // namespace

int RunHeadlessGame(const HeadlessGameOptions& options) {
  CountedLog log;
  nlohmann::ordered_json report;
  {
    std::string error;
    auto session =
        GameSession::Create(options.seed, options.dataFolder, options.contentFolder, &error);
    if (!session) {
      std::fprintf(stderr, "curbside: %s\n", error.c_str());
      return 2;
    }
    engine::World& world = session->World();
    platform::RunHeadless(world, platform::HeadlessOptions{options.frames});

    report["frames"] = world.GetTime().FrameCount();
    report["gameSeconds"] = world.GetTime().Clock();
    report["levelIndex"] = session->LevelIndex();
    report["templateIndex"] = session->TemplateIndex();
    std::printf("curbside: seed=%llu frames=%llu level=%d template=%d clock=%.3fs hash=%016llx\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(options.frames), session->LevelIndex(),
                session->TemplateIndex(), world.GetTime().Clock(),
                static_cast<unsigned long long>(engine::HashWorld(world)));
  }
  // Counted after the session is gone, so lines from shutting down are in the report too.
  report["log"] = log.Counter().ToJson();

  if (!options.reportFile.empty()) {
    const engine::StorageStatus written = engine::WriteJsonFile(options.reportFile, report);
    if (!written.Ok()) {
      std::fprintf(stderr, "curbside: --report: %s\n", written.Message().c_str());
      return 2;
    }
  }
  return 0;
}

}  // namespace app
