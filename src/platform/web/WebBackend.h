#pragma once
// The browser backend: a WebGL2 context on the page's full-page canvas, the page's touch,
// mouse and key events (html5.h) turned into the engine's input, performance.now() as the
// clock, and requestAnimationFrame driving the frames. The canvas's drawing buffer follows
// its CSS size times devicePixelRatio, so engine::Display holds real pixels and the DPI scale.
// A hidden page (visibilitychange) counts as suspended: FrameLoop steps nothing and restarts
// its clock on return; the app hears the change through SetVisibilityHandler at once, and a
// page that loses focus through SetBlurHandler. Sound goes out through WebAudio.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"

namespace platform::web {

class WebBackend final : public Backend {
 public:
  // The canvas the page must have.
  static constexpr const char* kCanvas = "#canvas";
  // Where saved progress lives inside the page's file system (StorageMirror keeps it).
  static constexpr const char* kDataFolder = "/data";

  // Nullptr and one line on failure: "no WebGL2: ..." when the browser cannot make a context.
  static std::unique_ptr<WebBackend> Open(const BackendOptions& options, std::string* error);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  PumpResult PumpEvents(engine::World& world) override;
  void SyncDisplay(engine::World& world) override;
  engine::Vec2 DrawableSize() const override;
  double Seconds() const override;
  bool IsSuspended() const override { return hidden; }
  // The browser paces the frames: nothing to wait for.
  void Wait(double) override {}
  // The browser shows the frame when the animation-frame callback returns.
  void Present() override {}
  // Hands `frame` to requestAnimationFrame and returns at once; the frames stop when it
  // returns false.
  void Drive(const FrameCallback& frame) override;
  std::filesystem::path DataFolder() const override { return kDataFolder; }
  // Replaces the page with the message (the page's own curbsideFail).
  void ShowMessage(const std::string& text) override;
  // The first tap, click or key starts the page's sound; silence while the mixer is paused.
  void FeedAudio(engine::audio::Mixer& mixer) override;

  // Called with false when the page is hidden and true when it is shown again, from the
  // browser's event (between frames).
  void SetVisibilityHandler(std::function<void(bool visible)> handler);
  // Called when the page loses the focus (another window or app in front), between frames.
  void SetBlurHandler(std::function<void()> handler);
  const WebInput& Input() const { return input; }

 private:
  WebBackend() = default;
  void RegisterCallbacks();
  // Reads the canvas's CSS size and the pixel ratio, resizing the drawing buffer to match;
  // true when anything changed.
  bool MeasureCanvas();

  // One page event, kept from the browser's callback until the next pump.
  struct Pending {
    enum class Kind { MouseDown, MouseMove, MouseUp, Touch, KeyDown, KeyUp, Release } kind;
    int button = 0;
    engine::Vec2 css{0.0f};
    TouchPhase phase = TouchPhase::Start;
    std::vector<TouchPoint> touches;
    engine::Key key = engine::Key::Space;
  };
  friend struct Callbacks;

  WebInput input;
  std::vector<Pending> pending;
  std::function<void(bool)> onVisibility;
  std::function<void()> onBlur;
  WebAudio audio;
  FrameCallback frameCallback;
  engine::Vec2 cssSize{0.0f};
  engine::Vec2 pixelSize{0.0f};
  float pixelRatio = 1.0f;
  bool hidden = false;
  bool releaseFingers = false;
  int context = 0;
};

// Replaces the page with `text` (index.html's Module.curbsideFail); for failures before a
// backend exists.
void ShowPageMessage(const std::string& text);

}  // namespace platform::web
