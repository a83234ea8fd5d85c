/*
 * Joins the page to the engine: browser callbacks only record what happened in a pending list, and
 * PumpEvents later replays that list in order into WebInput and the InputSystem. Visibility and
 * blur also call the app's handlers at once. Open makes the WebGL2 context, measures the canvas
 * and registers the callbacks with a plain pointer to the backend, so the object must stay at its
 * address until its destructor has removed them. Canvas size is measured again on each pump, and
 * input conversion and the display both follow from it.
 */
#include "platform/web/WebBackend.h"

#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace platform::web {

// The browser's callbacks, with access to the backend they were registered for.
struct Callbacks {
  static WebBackend& Of(void* data) { return *static_cast<WebBackend*>(data); }
  // Release goes through the same list as the presses, so it takes effect after those that came
  // before it.
  static WebBackend::Pending Release() {
    WebBackend::Pending p{};
    p.kind = WebBackend::Pending::Kind::Release;
    return p;
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* data) {
    using Kind = WebBackend::Pending::Kind;
    WebBackend::Pending p{};
    p.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
             : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                : Kind::MouseMove;
    p.button = event->button;
    // A press is measured from the canvas, moves and releases from the window they are registered
    // on. The two agree because the canvas fills the page from its top left corner.
    p.css = engine::Vec2(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
    Of(data).pending.push_back(std::move(p));
    return EM_TRUE;
  }

  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebBackend::Pending p{};
    p.kind = WebBackend::Pending::Kind::Touch;
    p.phase = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? TouchPhase::Start
              : type == EMSCRIPTEN_EVENT_TOUCHMOVE   ? TouchPhase::Move
              : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Cancel
                                                     : TouchPhase::End;
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& t = event->touches[i];
      // The event also lists fingers that did nothing: with two down and one moving, only the
      // moving one is kept.
      if (!t.isChanged) continue;
      p.touches.push_back(TouchPoint{
          t.identifier,
          engine::Vec2(static_cast<float>(t.targetX), static_cast<float>(t.targetY))});
    }
    Of(data).pending.push_back(std::move(p));
    // Handled: the browser then sends no mouse events copied from the touch, no scrolling.
    return EM_TRUE;
  }

  static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* event, void* data) {
    // The code names the key's place on the keyboard, not the letter it types, so the mapping does
    // not change with the layout.
    const auto key = MapKeyCode(event->code);
    if (!key) return EM_FALSE;  // the browser keeps its own keys
    // A held key is queued once, but its repeats are still claimed so that the browser does not
    // scroll on them.
    if (event->repeat) return EM_TRUE;
    WebBackend::Pending p{};
    p.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? WebBackend::Pending::Kind::KeyDown
                                              : WebBackend::Pending::Kind::KeyUp;
    p.key = *key;
    Of(data).pending.push_back(std::move(p));
    return EM_TRUE;
  }

  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    WebBackend& backend = Of(data);
    const bool hidden = event->hidden != 0;
    if (hidden == backend.hidden) return EM_FALSE;
    backend.hidden = hidden;
    // A press that never sees its release would hold a finger down for ever.
    if (hidden) backend.pending.push_back(Release());
    // The hidden flag is already updated here, so a handler that asks IsSuspended gets the new
    // answer. The queued release waits for the next pump.
    if (backend.onVisibility) backend.onVisibility(!hidden);
    return EM_FALSE;
  }

  static EM_BOOL Blur(int, const EmscriptenFocusEvent*, void* data) {
    WebBackend& backend = Of(data);
    // A button let go in another window may never be reported to this page.
    backend.pending.push_back(Release());
    if (backend.onBlur) backend.onBlur();
    return EM_FALSE;
  }

  static EM_BOOL Frame(double, void* data) {
    WebBackend& backend = Of(data);
    // EM_FALSE ends the animation-frame loop, whether the frame asked to stop or no callback is
    // set.
    return backend.frameCallback && backend.frameCallback() ? EM_TRUE : EM_FALSE;
  }
};

std::unique_ptr<WebBackend> WebBackend::Open(const BackendOptions& options, std::string* error) {
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<WebBackend> backend(new WebBackend());
  EmscriptenWebGLContextAttributes attributes;
  // Fills in the defaults first; the lines below override only what matters here.
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;
  // The browser may discard the picture after showing it, so a frame that draws cannot build on
  // the one before.
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    if (error) *error = "no WebGL2: this browser cannot make a WebGL2 context on the canvas";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    if (error) *error = "no WebGL2: the context cannot be made current";
    return nullptr;
  }
  backend->context = static_cast<int>(context);
  (void)options;  // the page decides the size and the browser the vsync
  // Gives DrawableSize and the input conversion their sizes before the first pump, provided the
  // page has laid out the canvas.
  backend->MeasureCanvas();
  backend->RegisterCallbacks();
  return backend;
}

WebBackend::~WebBackend() {
  frameCallback = nullptr;
  // The listeners hold a plain pointer to this object and must go before it does. The call removes
  // every listener set through html5.h, not just those of this backend.
  emscripten_html5_remove_all_event_listeners();
  if (context > 0) emscripten_webgl_destroy_context(context);
}

void WebBackend::RegisterCallbacks() {
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, Callbacks::Mouse);
  // Moves and releases outside the canvas still belong to a press that began on it.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    Callbacks::Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  Callbacks::Mouse);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, Callbacks::Touch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, Callbacks::Touch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, Callbacks::Touch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, Callbacks::Touch);
  // On the window, keys arrive without the canvas having to hold the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::Key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::Key);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, Callbacks::Visibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::Blur);
  EmscriptenVisibilityChangeEvent visibility;
  // The event reports only changes, so a page opened in a background tab has to be asked once.
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
    hidden = visibility.hidden != 0;
  }
}

// Works out the drawing buffer's size in whole pixels: 411.4 CSS pixels at a ratio of 2.625 make
// 1079.925, rounded to 1080. A canvas without a size, or a ratio that is not positive, keeps the
// earlier measurements and reports no change.
bool WebBackend::MeasureCanvas() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  if (cssWidth <= 0.0 || cssHeight <= 0.0 || !(ratio > 0.0)) return false;
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  const engine::Vec2 css(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
  const engine::Vec2 pixels(static_cast<float>(width), static_cast<float>(height));
  // Everything is compared as the floats that were stored. A ratio of 1.1 as a double would differ
  // from its stored float every frame and report a change each time.
  if (css == cssSize && pixels == pixelSize && static_cast<float>(ratio) == pixelRatio) {
    return false;
  }
  int bufferWidth = 0;
  int bufferHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &bufferWidth, &bufferHeight);
  // Setting the size clears the canvas, even to the same value, so it is done only when it
  // differs.
  if (bufferWidth != width || bufferHeight != height) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
  }
  cssSize = css;
  pixelSize = pixels;
  pixelRatio = static_cast<float>(ratio);
  input.SetCanvasSize(cssSize, pixelSize);
  return true;
}

void WebBackend::SyncDisplay(engine::World& world) {
  // The result is ignored on purpose: Open has measured before any world was at hand, so the
  // display can be behind although nothing changed just now.
  MeasureCanvas();
  if (pixelSize.x <= 0.0f || pixelSize.y <= 0.0f) return;
  engine::Display& display = world.GetSystem<engine::Display>();
  if (display.Size() != pixelSize) display.SetSize(pixelSize);
  // Pixels per CSS pixel, measured the way input is converted.
  const float dpi = pixelSize.x / cssSize.x;
  if (display.DpiScale() != dpi) display.SetDpiScale(dpi);
}

PumpResult WebBackend::PumpEvents(engine::World& world) {
  PumpResult result;
  // The page has no resize event for every change (a turned phone, a zoom): look each frame.
  if (MeasureCanvas()) {
    SyncDisplay(world);
    result.redraw = true;
  }
  engine::InputSystem& events = world.GetSystem<engine::InputSystem>();
  // Mouse and touch pass through WebInput, which tracks what is held and converts positions; keys
  // need neither and go straight to the InputSystem.
  for (const Pending& p : pending) {
    switch (p.kind) {
      case Pending::Kind::MouseDown:
        input.MouseDown(p.button, p.css, events);
        break;
      case Pending::Kind::MouseMove:
        input.MouseMove(p.css, events);
        break;
      case Pending::Kind::MouseUp:
        input.MouseUp(p.button, p.css, events);
        break;
      case Pending::Kind::Touch:
        input.Touch(p.phase, p.touches, events);
        break;
      case Pending::Kind::KeyDown:
        events.QueueKeyDown(p.key);
        break;
      case Pending::Kind::KeyUp:
        events.QueueKeyUp(p.key);
        break;
      case Pending::Kind::Release:
        input.ReleaseAll(events);
        break;
    }
  }
  pending.clear();
  return result;
}

engine::Vec2 WebBackend::DrawableSize() const { return pixelSize; }

double WebBackend::Seconds() const { return emscripten_get_now() / 1000.0; }

void WebBackend::Drive(const FrameCallback& frame) {
  // Kept as a member because the browser calls it long after this function and its argument are
  // gone.
  frameCallback = frame;
  emscripten_request_animation_frame_loop(Callbacks::Frame, this);
}

void WebBackend::SetVisibilityHandler(std::function<void(bool visible)> handler) {
  onVisibility = std::move(handler);
}

void WebBackend::SetBlurHandler(std::function<void()> handler) { onBlur = std::move(handler); }

// Uses the same clock as Seconds, so the sound dropped while nothing plays matches the time the
// frames see.
void WebBackend::FeedAudio(engine::audio::Mixer& mixer) { audio.Feed(mixer, Seconds()); }

// clang-format off
EM_JS(void, CurbsideShowMessage, (const char* text), {
  var line = UTF8ToString(text);
  if (typeof Module.curbsideFail === "function") Module.curbsideFail(line);
  else console.error(line);
});
// clang-format on

void ShowPageMessage(const std::string& text) { CurbsideShowMessage(text.c_str()); }

void WebBackend::ShowMessage(const std::string& text) { ShowPageMessage(text); }

}  // namespace platform::web
