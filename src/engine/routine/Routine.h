#pragma once
// Stepped routines: C++20 coroutines run by the World on behalf of a component.
//
//   Routine Blink(Ref<GameObject> light) {
//     while (true) {
//       co_await WaitSeconds(0.5f);
//       if (!light) co_return;          // look things up again after every wait
//       light->SetActive(!light->ActiveSelf());
//     }
//   }
//   handle = StartRoutine(Blink(lamp));  // runs up to the first wait before returning
//
// A Routine may also co_await another Routine, which then runs to its end as part of the
// caller. Take parameters by value: the frame outlives the caller's locals.
//
// No symmetric transfer: a handle returned from await_suspend compiles to a wasm tail call,
// which older browsers lack. Awaiting resumes the nested routine inside await_suspend; an
// ended nested routine hands its caller back to the scheduler, which resumes it in a loop,
// so the stack never grows with the number of routines that end one after another.
#include <coroutine>
#include <cstdint>

namespace engine {

struct RoutineEntry;

// Identifies one started routine; zero means none. Ids are never reused.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsNone() const { return id == 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle done) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;         // the started routine this frame runs under
    std::coroutine_handle<> continuation;  // the awaiting routine, for a nested one

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it, nested, until it ends.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  bool await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle(h) {}
  Handle Release() {
    Handle h = handle;
    handle = nullptr;
    return h;
  }

  Handle handle;
};

// Resumes in the first frame after `seconds` of game time have passed, and never in the
// frame that started the wait. A negative time is a caller error: it is logged and treated
// as one frame.
struct WaitSeconds {
  explicit WaitSeconds(float seconds) : seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const noexcept {}
  float seconds;
};

// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
