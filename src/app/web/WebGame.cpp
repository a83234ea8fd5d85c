// curbside.js: the game in a browser page. Picks the web backend, restores the saved progress
// from localStorage into the data folder, and hands the frames to requestAnimationFrame; each
// frame ends by feeding the page's sound. A hidden page, or one that loses the focus, opens
// the pause menu; the game waits there for Resume. main returns once the first frame is
// scheduled; the App below lives as long as the page.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/web/PageState.h"
#include "engine/core/Log.h"
#include "engine/render/MotionPreference.h"
#include "platform/FrameLoop.h"
#include "platform/gl/Renderer.h"
#include "platform/web/StorageMirror.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebHaptics.h"
#include "session/CommandLine.h"
#include "session/GameSession.h"
#include "ui/UIManager.h"

namespace {

// Where --preload-file puts the page's data (tools/web-page.cmake).
constexpr const char* kContentFolder = "/content";
constexpr const char* kFontFile = "/font.atlas";

struct App {
  // Before the session, which vibrates through it.
  platform::web::WebHaptics haptics;
  std::unique_ptr<platform::web::WebBackend> backend;
  std::unique_ptr<platform::gl::Renderer> renderer;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<platform::FrameLoop> loop;
  app::web::FrameFigures figures;
  std::string described;
};

App* page = nullptr;

// The system's reduced-motion setting, read each frame so a change applies at once.
EM_JS(int, PrefersReducedMotion, (), {
  if (!Module.curbsideMotionQuery && typeof matchMedia === "function") {
    Module.curbsideMotionQuery = matchMedia("(prefers-reduced-motion: reduce)");
  }
  return Module.curbsideMotionQuery && Module.curbsideMotionQuery.matches ? 1 : 0;
});

// Whoever comes back to the page finds the game paused, with the menu that resumes it.
void OnAttentionLost() {
  if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) ui->ShowPauseMenu();
}

void OnVisibility(bool visible) {
  // Hidden notes the wall clock; shown again pays the time away.
  page->session->SetSuspended(!visible);
  if (!visible) OnAttentionLost();
}

bool Frame() {
  const double start = emscripten_get_now();
  page->session->World().GetSystem<engine::MotionPreference>().system = PrefersReducedMotion() != 0;
  const bool going = page->loop->Frame();
  // After the frame's steps, so this frame's cues are in what is fed.
  page->session->UpdateAudio(page->backend->IsSuspended());
  page->backend->FeedAudio(page->session->Mixer());
  page->figures.lastWorkMs = emscripten_get_now() - start;
  page->figures.drawCalls = page->renderer->LastFrameStats().drawCalls;
  return going;
}

int Fail(platform::web::WebBackend* backend, const std::string& line) {
  std::fprintf(stderr, "curbside: %s\n", line.c_str());
  if (backend != nullptr) {
    backend->ShowMessage("Curbside Kitchen cannot start: " + line);
  } else {
    platform::web::ShowPageMessage(line);
  }
  return 2;
}

}  // namespace

extern "C" {
// The test hook (PageState.h): a JSON text that stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* curbside_state() {
  if (page == nullptr || !page->loop) return "null";
  page->described =
      app::web::DescribePage(page->session->World(), *page->backend, page->figures);
  return page->described.c_str();
}
}

int main(int argc, char** argv) {
  // The page passes its query (?level=2&seed=7) as --level 2 --seed 7.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) return Fail(nullptr, parsed.error);
  const app::Options& options = parsed.options;

  page = new App();
  const int restored = platform::web::MirrorFolderToLocalStorage(
      platform::web::WebBackend::kDataFolder);
  engine::LogDebug("Saved files restored from localStorage: " + std::to_string(restored));

  std::string error;
  page->backend = platform::web::WebBackend::Open(platform::BackendOptions{}, &error);
  if (!page->backend) return Fail(nullptr, error);
  platform::gl::RendererOptions rendererOptions;
  rendererOptions.fontPath = kFontFile;
  page->renderer = platform::gl::Renderer::Create(rendererOptions, &error);
  if (!page->renderer) return Fail(page->backend.get(), error);
  page->session = app::GameSession::Create(
      app::SessionOptions{options.seed, page->backend->DataFolder(), kContentFolder,
                          options.level, &app::DeviceClock(), &page->haptics},
      &error);
  if (!page->session) return Fail(page->backend.get(), error);

  platform::web::WebBackend& backend = *page->backend;
  page->loop = std::make_unique<platform::FrameLoop>(
      backend, page->session->World(), [](engine::World& world) {
        const engine::Vec2 pixels = page->backend->DrawableSize();
        page->renderer->Render(world, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
      });
  backend.SetVisibilityHandler(OnVisibility);
  backend.SetBlurHandler(OnAttentionLost);
  if (backend.IsSuspended()) OnVisibility(false);
  backend.Drive(Frame);
  return 0;
}
