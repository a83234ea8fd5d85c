/*
 * Renders the mixer in step with the browser's audio clock and hands the result to Web Audio as
 * short buffers laid end to end. Feed polls the context first: a time of zero or more means it
 * runs and the schedule decides what to render, while -1 means nothing can play. The JavaScript
 * functions share one bridge object, which the constructor installs, and the C++ schedule must be
 * restarted whenever that bridge's queue is dropped.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"

namespace platform::web {
namespace {

// One FrameLoop frame's worth at most: a long absence (a hidden page) drops no more.
constexpr double kMaxDropSeconds = 0.25;

}  // namespace

// The bridge's state lives on Module.curbsideAudioBridge. Each queued buffer plays through a
// gain of its own whose last 2 ms fade to silence; the next buffer, when it follows on time,
// cancels that fade, so only a buffer before a gap fades out, and one after a gap fades in.
// clang-format off
EM_JS(void, CurbsideAudioInstall, (int rate), {
  if (typeof window === "undefined" || Module.curbsideAudioBridge) return;
  var A = { ctx: null, rate: rate, wanted: true, resuming: false, queue: [], last: null,
            fade: 0.002, fed: 0, starts: 0, chunks: [], lastEnd: 0, suspendedAt: -1 };
  Module.curbsideAudioBridge = A;
  function make() {
    var C = window.AudioContext || window.webkitAudioContext;
    if (!C) return;
    // The constructor can refuse the sample rate. The second try takes the device's own, and the
    // browser resamples the buffers, which still state A.rate.
    try { A.ctx = new C({ sampleRate: rate, latencyHint: "interactive" }); } catch (e) {
      try { A.ctx = new C(); } catch (e2) { A.ctx = null; }
    }
  }
  A.resume = function () {
    var ctx = A.ctx;
    if (!ctx || ctx.state === "running" || ctx.state === "closed" || A.resuming) return;
    // Polling asks again every frame while a resume is pending; the flag keeps that to one
    // request. It is cleared on failure too, so a later frame can retry.
    A.resuming = true;
    var done = function () { A.resuming = false; };
    var p = ctx.resume();
    if (p && p.then) p.then(done, done); else done();
  };
  A.suspend = function () {
    if (!A.ctx || A.ctx.state !== "running") return;
    A.suspendedAt = A.ctx.currentTime;
    A.ctx.suspend();
  };
  A.drop = function () {
    A.queue.forEach(function (q) {
      try { q.source.stop(); } catch (e) {}
      q.gain.disconnect();
    });
    A.queue = [];
    // Without this the next buffer would try to cancel the fade of one already dropped.
    A.last = null;
  };
  function unlock() {
    if (!A.ctx) make();
    if (A.wanted && !document.hidden) A.resume();
  }
  ["touchend", "pointerup", "mousedown", "keydown", "click"].forEach(function (type) {
    // Capturing on the window sees the gesture even if a handler further down the page stops it.
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function () {
    // Only hiding is handled here; once the page is shown, the next poll resumes the context.
    if (!document.hidden || !A.ctx) return;
    A.drop();
    A.suspend();
  });
  Module.curbsideAudioState = function () {
    var ctx = A.ctx;
    return { context: ctx ? ctx.state : "none", sampleRate: ctx ? ctx.sampleRate : 0,
             time: ctx ? ctx.currentTime : 0, queuedUntil: A.lastEnd, suspendedAt: A.suspendedAt,
             fedFrames: A.fed, starts: A.starts, chunks: A.chunks.slice() };
  };
});

EM_JS(double, CurbsideAudioPoll, (int wanted), {
  var A = Module.curbsideAudioBridge;
  if (!A) return -1;
  A.wanted = wanted !== 0;
  var ctx = A.ctx;
  if (!ctx) return -1;
  if (ctx.state === "running") return ctx.currentTime;
  if (A.wanted && !document.hidden) A.resume();
  return -1;
});

EM_JS(void, CurbsideAudioSuspend, (void), {
  var A = Module.curbsideAudioBridge;
  if (A) A.suspend();
});

EM_JS(void, CurbsideAudioDrop, (void), {
  var A = Module.curbsideAudioBridge;
  if (A) A.drop();
});

EM_JS(void, CurbsideAudioQueue, (const float* data, int frames, double start, int fadeIn), {
  var A = Module.curbsideAudioBridge;
  var ctx = A && A.ctx;
  if (!ctx) return;
  var buffer = ctx.createBuffer(2, frames, A.rate);
  var left = buffer.getChannelData(0);
  var right = buffer.getChannelData(1);
  var base = data >> 2;
  var peak = 0;
  for (var i = 0; i < frames; ++i) {
    // The samples are interleaved and HEAPF32 counts in floats: with data at byte 4096, base is
    // 1024 and frame 3 is at 1030 and 1031.
    var l = HEAPF32[base + 2 * i];
    var r = HEAPF32[base + 2 * i + 1];
    left[i] = l;
    right[i] = r;
    peak = Math.max(peak, Math.abs(l), Math.abs(r));
  }
  var end = start + frames / A.rate;
  var source = ctx.createBufferSource();
  source.buffer = buffer;
  var gain = ctx.createGain();
  var g = gain.gain;
  if (fadeIn) {
    g.setValueAtTime(0, start);
    g.linearRampToValueAtTime(1, start + A.fade);
    A.starts++;
  } else {
    g.setValueAtTime(1, start);
    // This is the same difference the fade was scheduled with, so both of its events go and the
    // gain stays at 1 across the join.
    if (A.last) A.last.gain.gain.cancelScheduledValues(A.last.end - A.fade);
  }
  g.setValueAtTime(1, end - A.fade);
  g.linearRampToValueAtTime(0, end);
  source.connect(gain);
  gain.connect(ctx.destination);
  source.onended = function () { gain.disconnect(); };
  source.start(start);
  var now = ctx.currentTime;
  A.queue = A.queue.filter(function (q) { return q.end > now; });
  A.last = { source: source, gain: gain, end: end };
  A.queue.push(A.last);
  A.lastEnd = end;
  A.chunks.push([A.fed, frames, peak, start]);
  if (A.chunks.length > 600) A.chunks.shift();
  A.fed += frames;
});
// clang-format on

WebAudio::WebAudio() : schedule(engine::audio::kSampleRate) {
  CurbsideAudioInstall(engine::audio::kSampleRate);
}

WebAudio::~WebAudio() { CurbsideAudioDrop(); }

void WebAudio::Feed(engine::audio::Mixer& mixer, double realSeconds) {
  const bool wanted = !mixer.IsPaused();
  const double now = CurbsideAudioPoll(wanted ? 1 : 0);
  if (now < 0.0) {
    // Suspended with buffers queued: they would play stale on resume.
    if (!schedule.Empty()) {
      CurbsideAudioDrop();
      schedule.Restart();
    }
    if (wanted) {
      // Rendering without queueing moves the mixer on, so cued sounds run their course unheard.
      Drop(mixer, realSeconds);
    } else {
      // A paused mixer stays where it is; only the clock moves, so the pause is not counted as
      // time to drop later.
      lastSeconds = realSeconds;
    }
    return;
  }
  lastSeconds = realSeconds;
  if (!wanted) {
    // Nothing more is rendered; once the tail has faded out the context rests.
    if (schedule.Drained(now)) {
      CurbsideAudioSuspend();
      CurbsideAudioDrop();
      schedule.Restart();
    }
    return;
  }
  const AudioSlot slot = schedule.Next(now);
  if (slot.frames == 0) return;
  buffer.resize(static_cast<size_t>(slot.frames) * 2);
  mixer.Render(buffer, 2);
  CurbsideAudioQueue(buffer.data(), static_cast<int>(slot.frames), slot.start, slot.fadeIn ? 1 : 0);
}

// Renders as many frames as real time has passed and discards them. The first call, with
// lastSeconds still -1, only sets the clock. At a rate of 48000, a step of 0.02 s would give 960
// frames; an absence of 3 s counts as 0.25 s, and a clock that went back as 0.
void WebAudio::Drop(engine::audio::Mixer& mixer, double realSeconds) {
  if (lastSeconds >= 0.0) {
    const double elapsed = std::clamp(realSeconds - lastSeconds, 0.0, kMaxDropSeconds);
    const auto frames = static_cast<size_t>(std::lround(elapsed * engine::audio::kSampleRate));
    if (frames > 0) {
      buffer.resize(frames * 2);
      mixer.Render(buffer, 2);
    }
  }
  lastSeconds = realSeconds;
}

}  // namespace platform::web
