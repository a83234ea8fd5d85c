/*
 * Turns queued raw events into finger and key state, handler calls and button clicks. The Queue
 * functions only store events; Input takes the whole batch and plays it in order, and the finger
 * methods update their FingerState before Deliver calls the subscribers of the matching channel.
 * The world pointer is set only while Input runs, and the finger methods, TapSlop and Deliver
 * depend on it. Subscriptions that end during delivery are only flagged, and are erased once the
 * batch is done.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool IsPositive(float value) { return std::isfinite(value) && value > 0.0f; }

std::string FingerName(int fingerId) { return "finger " + std::to_string(fingerId); }

}  // namespace

// --- queueing --------------------------------------------------------------------------

void InputSystem::QueueFingerDown(int fingerId, Vec2 screen) {
  queue.push_back(Event{EventKind::FingerDown, fingerId, screen});
}

void InputSystem::QueueFingerMove(int fingerId, Vec2 screen) {
  queue.push_back(Event{EventKind::FingerMove, fingerId, screen});
}

void InputSystem::QueueFingerUp(int fingerId, Vec2 screen) {
  queue.push_back(Event{EventKind::FingerUp, fingerId, screen});
}

void InputSystem::QueueFingerCancel(int fingerId) {
  // A cancel carries no position; FingerCancel reports the last one tracked.
  queue.push_back(Event{EventKind::FingerCancel, fingerId, {}});
}

void InputSystem::QueueKeyDown(Key key) {
  if (ValidKey(key, "QueueKeyDown")) queue.push_back(Event{EventKind::KeyDown, 0, {}, key});
}

void InputSystem::QueueKeyUp(Key key) {
  if (ValidKey(key, "QueueKeyUp")) queue.push_back(Event{EventKind::KeyUp, 0, {}, key});
}

void InputSystem::Queue(const RawEvent& event) {
  switch (event.kind) {
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      if (!ValidKey(event.key, "Queue")) return;
      break;
    // Finger ids are not checked here: whether the finger is down is known only when Input reaches
    // the event.
    case EventKind::FingerDown:
    case EventKind::FingerMove:
    case EventKind::FingerUp:
    case EventKind::FingerCancel:
      break;
  }
  queue.push_back(event);
}

// Input indexes the key arrays without checking, so each key event has to pass this test before it
// enters the queue.
bool InputSystem::ValidKey(Key key, const char* operation) const {
  if (static_cast<int>(key) < kKeyCount) return true;
  LogError(std::string("InputSystem::") + operation + ": " + std::to_string(static_cast<int>(key)) +
           " is not a key; ignored");
  return false;
}

// --- subscriptions ---------------------------------------------------------------------

InputSubscription InputSystem::Add(Channel channel, Component* owner, FingerHandler onFinger,
                                   DragHandler onDrag, float depth) {
  if (!onFinger && !onDrag) {
    LogError("Input: cannot subscribe an empty handler; ignored");
    return {};
  }
  if (owner != nullptr && owner->IsBeingDestroyed()) {
    LogError("Input: cannot tie a subscription to a component that is being destroyed; ignored");
    return {};
  }
  auto subscriber = std::make_shared<Subscriber>();
  // Ids only count up here, so a token kept after Unsubscribe does not match a later subscription.
  subscriber->id = nextId++;
  subscriber->channel = channel;
  subscriber->onFinger = std::move(onFinger);
  subscriber->onDrag = std::move(onDrag);
  subscriber->depth = depth;
  // Kept apart from the owner reference: once an owner is gone, that reference is as empty as one
  // that was never set, and only the tied subscription must be dropped.
  subscriber->tied = owner != nullptr;
  subscriber->owner = owner;
  subscribers.push_back(std::move(subscriber));
  // The local pointer was moved from and is null by now, so the id is read through the list.
  return InputSubscription{subscribers.back()->id};
}

// Without an owner, a subscription lasts until Unsubscribe. The overloads that take an owner also
// end when that component is destroyed, and stay silent while it is inactive or disabled.
InputSubscription InputSystem::SubscribeFingerDown(FingerHandler handler) {
  return Add(Channel::FingerDown, nullptr, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeFingerDown(Component& owner, FingerHandler handler) {
  return Add(Channel::FingerDown, &owner, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeFingerUpdate(FingerHandler handler) {
  return Add(Channel::FingerUpdate, nullptr, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeFingerUpdate(Component& owner, FingerHandler handler) {
  return Add(Channel::FingerUpdate, &owner, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeFingerUp(FingerHandler handler) {
  return Add(Channel::FingerUp, nullptr, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeFingerUp(Component& owner, FingerHandler handler) {
  return Add(Channel::FingerUp, &owner, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeTap(FingerHandler handler) {
  return Add(Channel::Tap, nullptr, std::move(handler), {}, 0.0f);
}
InputSubscription InputSystem::SubscribeTap(Component& owner, FingerHandler handler) {
  return Add(Channel::Tap, &owner, std::move(handler), {}, 0.0f);
}
// The depth is stored with the subscriber and used at delivery, when the finger's movement is
// converted to world space.
InputSubscription InputSystem::SubscribeDrag(float depth, DragHandler handler) {
  return Add(Channel::Drag, nullptr, {}, std::move(handler), depth);
}
InputSubscription InputSystem::SubscribeDrag(Component& owner, float depth, DragHandler handler) {
  return Add(Channel::Drag, &owner, {}, std::move(handler), depth);
}

bool InputSystem::Unsubscribe(InputSubscription subscription) {
  if (subscription.IsNone()) return false;
  for (const auto& subscriber : subscribers) {
    // A flagged entry may still be in the list during delivery; skipping it makes a second
    // Unsubscribe with the same token return false.
    if (subscriber->id != subscription.id || subscriber->removed) continue;
    subscriber->removed = true;
    // While delivering, the list is being walked by index; it is swept afterwards.
    if (delivering == 0) std::erase_if(subscribers, [](const auto& s) { return s->removed; });
    return true;
  }
  return false;
}

size_t InputSystem::SubscriptionCount() const {
  return static_cast<size_t>(
      std::count_if(subscribers.begin(), subscribers.end(), [](const auto& s) {
        // Flagged entries and those with a lost owner are left out even before the sweep. A
        // subscription whose owner is merely disabled still counts.
        if (s->removed) return false;
        if (!s->tied) return true;
        const Component* owner = s->owner.Get();
        return owner != nullptr && !owner->IsBeingDestroyed();
      }));
}

// --- keys ------------------------------------------------------------------------------

bool InputSystem::GetKey(Key key) const {
  // The check comes first so that a bad key never reaches the array index.
  return ValidKey(key, "GetKey") && held[static_cast<size_t>(key)];
}

// True from the Input call that saw the press until the next one. A press and release in one batch
// gives GetKeyDown and GetKeyUp both true, with GetKey false.
bool InputSystem::GetKeyDown(Key key) const {
  return ValidKey(key, "GetKeyDown") && wentDown[static_cast<size_t>(key)];
}

bool InputSystem::GetKeyUp(Key key) const {
  return ValidKey(key, "GetKeyUp") && cameUp[static_cast<size_t>(key)];
}

// --- fingers ---------------------------------------------------------------------------

const Finger* InputSystem::GetFinger(int fingerId) const {
  // The result points into the finger list, so do not keep it past the next finger going down or
  // up.
  for (const FingerState& state : fingers) {
    if (state.finger.id == fingerId) return &state.finger;
  }
  return nullptr;
}

InputSystem::FingerState* InputSystem::FindFinger(int fingerId) {
  for (FingerState& state : fingers) {
    if (state.finger.id == fingerId) return &state;
  }
  return nullptr;
}

void InputSystem::SetTapLimits(float maxSeconds, float slopPixels) {
  // One bad limit refuses both, so the pair changes together.
  if (!IsPositive(maxSeconds) || !IsPositive(slopPixels)) {
    LogError("InputSystem::SetTapLimits: both limits must be positive, got " +
             std::to_string(maxSeconds) + " s and " + std::to_string(slopPixels) +
             " px; keeping the limits as they are");
    return;
  }
  tapMaxSeconds = maxSeconds;
  tapSlopPixels = slopPixels;
}

float InputSystem::TapSlop() const {
  // The scale is applied at each use, so a new DPI scale counts at once: a slop of 10 at scale 3
  // allows 30 screen pixels.
  return tapSlopPixels * world->GetSystem<Display>().DpiScale();
}

// --- the frame -------------------------------------------------------------------------

void InputSystem::Input(World& frameWorld) {
  world = &frameWorld;
  // Presses and releases last for one batch; held carries over.
  wentDown.fill(false);
  cameUp.fill(false);
  // Handlers may queue more; that waits for the next frame.
  const std::vector<Event> events = std::exchange(queue, {});
  for (const Event& event : events) {
    // The observer sees each event before it is acted on, including those refused afterwards, such
    // as a move of an unknown finger.
    if (rawObserver) rawObserver(event);
    switch (event.kind) {
      case EventKind::FingerDown:
        FingerDown(event);
        break;
      case EventKind::FingerMove:
        FingerMove(event);
        break;
      case EventKind::FingerUp:
        FingerUp(event);
        break;
      case EventKind::FingerCancel:
        FingerCancel(event);
        break;
      case EventKind::KeyDown: {
        const auto k = static_cast<size_t>(event.key);
        if (!held[k]) wentDown[k] = true;  // a held key's repeats are not new presses
        held[k] = true;
        break;
      }
      case EventKind::KeyUp: {
        const auto k = static_cast<size_t>(event.key);
        // A release without a press leaves no trace.
        if (held[k]) cameUp[k] = true;
        held[k] = false;
        break;
      }
    }
  }
  // Tied subscriptions whose owner has gone go too, whether or not their event came up.
  std::erase_if(subscribers, [](const auto& s) { return s->removed || (s->tied && !s->owner); });
  world = nullptr;
}

void InputSystem::Track(FingerState& state, Vec2 screen) {
  Finger& finger = state.finger;
  // The delta needs the old position, so it is taken before the position is overwritten.
  finger.delta = screen - finger.screenPosition;
  finger.screenPosition = screen;
  finger.age = static_cast<float>(world->GetTime().RealClock() - state.downClock);
  // The greatest distance is kept, not the current one: with a slop of 10, a finger that goes 40
  // away and returns to its start is still a drag. Exactly 10 is still within a tap.
  state.furthest = std::max(state.furthest, glm::distance(screen, finger.startScreenPosition));
  if (state.furthest > TapSlop()) finger.isDragging = true;
}

void InputSystem::FingerDown(const Event& event) {
  if (FindFinger(event.fingerId) != nullptr) {
    LogError("Input: " + FingerName(event.fingerId) + " went down while already down; ignored");
    return;
  }
  const UiSystem& ui = world->GetSystem<UiSystem>();
  FingerState state;
  state.finger.id = event.fingerId;
  state.finger.screenPosition = event.screen;
  state.finger.startScreenPosition = event.screen;
  // Decided once, at the press; later moves do not update it.
  state.finger.isOverUi = ui.IsOverUi(event.screen);
  state.downClock = world->GetTime().RealClock();
  state.pressed = ui.ButtonAt(event.screen);
  // Listed before delivery, so a handler that calls GetFinger already finds it.
  fingers.push_back(state);
  Deliver(Channel::FingerDown, state.finger, state.warnedNoCamera);
}

void InputSystem::FingerMove(const Event& event) {
  FingerState* state = FindFinger(event.fingerId);
  if (state == nullptr) {
    LogError("Input: " + FingerName(event.fingerId) + " moved without going down; ignored");
    return;
  }
  Track(*state, event.screen);
  // Handlers cannot reach the finger list, so `state` stays where it is while they run.
  const Finger finger = state->finger;
  Deliver(Channel::FingerUpdate, finger, state->warnedNoCamera);
  // Drag handlers get this event's movement only, not what was used up inside the slop. With a
  // slop of 10, two moves of 6 the same way give an update, then an update and a drag of 6.
  if (finger.isDragging && finger.delta != Vec2(0.0f)) {
    Deliver(Channel::Drag, finger, state->warnedNoCamera);
  }
}

void InputSystem::FingerUp(const Event& event) {
  FingerState* found = FindFinger(event.fingerId);
  if (found == nullptr) {
    LogError("Input: " + FingerName(event.fingerId) + " came up without going down; ignored");
    return;
  }
  // The last stretch of movement counts towards the slop and is reported in the finger-up delta,
  // but not as a drag.
  Track(*found, event.screen);
  // Copied before the erase, which invalidates the pointer. During the handlers below, GetFinger
  // no longer finds this finger.
  FingerState state = *found;
  std::erase_if(fingers, [&event](const FingerState& s) { return s.finger.id == event.fingerId; });
  Deliver(Channel::FingerUp, state.finger, state.warnedNoCamera);

  // Both limits must hold: a finger kept still for longer than tapMaxSeconds is neither a tap nor
  // a drag.
  const bool tap = !state.finger.isDragging && state.finger.age <= tapMaxSeconds;
  if (!tap) return;
  // The press counts only if it comes up on the same button it went down on.
  Button* pressed = state.pressed.Get();
  if (pressed != nullptr && world->GetSystem<UiSystem>().ButtonAt(event.screen) == pressed) {
    pressed->Click();
    // The tap still goes out after a click; the flag tells its handlers that the UI took it, even
    // if the press did not begin as over UI.
    state.finger.isOverUi = true;
  }
  Deliver(Channel::Tap, state.finger, state.warnedNoCamera);
}

void InputSystem::FingerCancel(const Event& event) {
  FingerState* found = FindFinger(event.fingerId);
  if (found == nullptr) {
    LogError("Input: " + FingerName(event.fingerId) + " was cancelled without going down; ignored");
    return;
  }
  FingerState state = *found;
  std::erase_if(fingers, [&event](const FingerState& s) { return s.finger.id == event.fingerId; });
  // The last move was already reported, so its delta is cleared rather than delivered twice.
  state.finger.delta = Vec2(0.0f);
  state.finger.age = static_cast<float>(world->GetTime().RealClock() - state.downClock);
  state.finger.isCancelled = true;
  Deliver(Channel::FingerUp, state.finger, state.warnedNoCamera);
}

void InputSystem::Deliver(Channel channel, const Finger& finger, bool& warnedNoCamera) {
  ++delivering;
  // Subscribers added by a handler hear from the next event on.
  const size_t count = subscribers.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Subscriber> subscriber = subscribers[i];  // survives Unsubscribe
    if (subscriber->removed || subscriber->channel != channel) continue;
    if (subscriber->tied) {
      const Component* owner = subscriber->owner.Get();
      if (owner == nullptr || owner->IsBeingDestroyed()) {
        // Only flagged, because the list must not shrink during this walk; Input erases it after
        // the batch.
        subscriber->removed = true;
        continue;
      }
      // Skipped but kept, so it hears events again once enabled. The state is read just before
      // each call, so an earlier handler that disables this owner silences it for the same event.
      if (!owner->IsActiveAndEnabled()) continue;
    }
    if (channel != Channel::Drag) {
      subscriber->onFinger(finger);
      continue;
    }
    // Looked up for each drag subscriber, since an earlier handler may have changed which camera
    // is main.
    const Camera* camera = Camera::Main(*world);
    if (camera == nullptr) {
      // The flag belongs to the finger, so a long drag logs this once and a new press can log it
      // again.
      if (!warnedNoCamera) {
        LogError("Input: " + FingerName(finger.id) +
                 " is dragging but there is no main camera to measure it with");
        warnedNoCamera = true;
      }
      continue;
    }
    // Rebuilds where this movement began: at (130, 200) with a delta of (30, 0), it began at (100,
    // 200).
    const Vec2 from = finger.screenPosition - finger.delta;
    subscriber->onDrag(finger,
                       camera->ScreenDeltaToWorld(from, finger.screenPosition, subscriber->depth));
  }
  --delivering;
}

}  // namespace engine
