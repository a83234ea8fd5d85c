/*
 * Puts the SDL window runner behind the ReplayWindow interface, so code that plays a replay can do
 * without SDL types. OpenSdlReplayWindow turns the request into runner options, and the returned
 * window owns the runner and forwards its calls to it.
 */
#include "app/desktop/SdlReplayWindow.h"

#include <utility>

#include "platform/sdl/WindowRunner.h"

namespace app {
namespace {

class SdlReplayWindow final : public ReplayWindow {
 public:
  explicit SdlReplayWindow(std::unique_ptr<platform::sdl::WindowRunner> runner)
      : runner(std::move(runner)) {}
  platform::Backend& GetBackend() override { return runner->GetBackend(); }
  void Draw(engine::World& world) override { runner->Draw(world); }

 private:
  std::unique_ptr<platform::sdl::WindowRunner> runner;
};

}  // namespace

std::unique_ptr<ReplayWindow> OpenSdlReplayWindow(const ReplayWindowRequest& request,
                                                  std::string* error) {
  // Options that are not set from the request keep the runner's defaults.
  platform::sdl::RunnerOptions options;
  options.window.width = request.width;
  options.window.height = request.height;
  options.window.title = request.title;
  options.window.audio = request.audio;
  auto runner = platform::sdl::WindowRunner::Create(options, error);
  if (!runner) return nullptr;
  return std::make_unique<SdlReplayWindow>(std::move(runner));
}

}  // namespace app
