#pragma once
// The touch and keyboard input of one world. The backend (or a test) queues raw events at
// any time; the Input phase of the frame (step 2) delivers everything queued since the last
// frame, in order, so Update already sees this frame's input. (Named InputSystem because a
// class cannot have a member function of its own name, and WorldSystem's phase is Input.)
//
// Per finger, in order: finger-down when it touches; finger-update on every move, and a
// drag with the movement in world units once it has left the tap slop; finger-up when it
// lifts, then, if it was a tap, the press of the button under it and the tap event; a finger
// cancelled (QueueFingerCancel) gets its finger-up, marked isCancelled, and nothing else. A tap is
// a finger that lifts within TapMaxSeconds() of real time and never strays further than
// TapSlopPixels() times the display's DPI scale from where it went down.
//
// Handlers may subscribe, unsubscribe, queue events and destroy objects while events are
// being delivered. A subscription made during delivery hears from the next event on; events
// queued during delivery wait for the next frame. A subscription tied to a component is
// heard only while that component is active and enabled, and ends once it is being
// destroyed, so a handler never runs for a freed object.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSubscription.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Button.h"

namespace engine {

class World;

class InputSystem : public WorldSystem {
 public:
  static constexpr float kDefaultTapMaxSeconds = 0.3f;
  // At a DPI scale of 1.
  static constexpr float kDefaultTapSlopPixels = 10.0f;

  // One raw event as the backend queues it; what a recorder keeps and a replay queues again.
  struct RawEvent {
    enum class Kind : uint8_t { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, FingerCancel };
    Kind kind = Kind::FingerDown;
    int fingerId = 0;
    Vec2 screen{0.0f};
    Key key = Key::Space;

    friend bool operator==(const RawEvent&, const RawEvent&) = default;
  };
  // Sees every raw event in the Input phase, just before it is delivered.
  using RawEventObserver = std::function<void(const RawEvent&)>;

  using FingerHandler = std::function<void(const Finger&)>;
  // The finger, and its movement since its previous event in world units.
  using DragHandler = std::function<void(const Finger&, Vec3 worldDelta)>;

  // Raw events, from the backend or a test.
  void QueueFingerDown(int fingerId, Vec2 screen);
  void QueueFingerMove(int fingerId, Vec2 screen);
  void QueueFingerUp(int fingerId, Vec2 screen);
  // The finger ends where it last was, without a tap or a press: its press was taken away
  // (a hidden page, a touch the system cancelled), not finished.
  void QueueFingerCancel(int fingerId);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  // Any of the above, as a recorder saw it.
  void Queue(const RawEvent& event);
  // One observer; an empty function removes it.
  void SetRawEventObserver(RawEventObserver observer) { rawObserver = std::move(observer); }

  // An empty handler is refused with an error line and gives a none token, as does an owner
  // that is already being destroyed.
  InputSubscription SubscribeFingerDown(FingerHandler handler);
  InputSubscription SubscribeFingerDown(Component& owner, FingerHandler handler);
  InputSubscription SubscribeFingerUpdate(FingerHandler handler);
  InputSubscription SubscribeFingerUpdate(Component& owner, FingerHandler handler);
  InputSubscription SubscribeFingerUp(FingerHandler handler);
  InputSubscription SubscribeFingerUp(Component& owner, FingerHandler handler);
  // Taps on the UI are heard too, with isOverUi set: the handler decides.
  InputSubscription SubscribeTap(FingerHandler handler);
  InputSubscription SubscribeTap(Component& owner, FingerHandler handler);
  // The movement is measured at `depth` in front of the main camera, as of the event. With
  // no main camera the handler is not called, and an error line says so once per finger.
  InputSubscription SubscribeDrag(float depth, DragHandler handler);
  InputSubscription SubscribeDrag(Component& owner, float depth, DragHandler handler);
  // Returns whether the token was subscribed; none or an ended token does nothing.
  bool Unsubscribe(InputSubscription subscription);
  size_t SubscriptionCount() const;

  // Held now (as of this frame's input).
  bool GetKey(Key key) const;
  // True during the frame in which the key went down: once per press, however long held.
  bool GetKeyDown(Key key) const;
  // True during the frame in which the key came up.
  bool GetKeyUp(Key key) const;

  // A finger that is down, or nullptr.
  const Finger* GetFinger(int fingerId) const;
  size_t FingerCount() const { return fingers.size(); }

  float TapMaxSeconds() const { return tapMaxSeconds; }
  float TapSlopPixels() const { return tapSlopPixels; }
  // Refuses, with an error line, values that are not positive.
  void SetTapLimits(float maxSeconds, float slopPixels);

  void Input(World& world) override;

 private:
  enum class Channel : uint8_t { FingerDown, FingerUpdate, FingerUp, Tap, Drag };
  using EventKind = RawEvent::Kind;
  using Event = RawEvent;
  struct Subscriber {
    uint64_t id = 0;
    Channel channel = Channel::FingerDown;
    FingerHandler onFinger;
    DragHandler onDrag;
    float depth = 0.0f;
    bool tied = false;
    Ref<Component> owner;
    bool removed = false;
  };
  struct FingerState {
    Finger finger;
    double downClock = 0.0;
    float furthest = 0.0f;  // from where it went down, over its whole life
    Ref<Button> pressed;
    bool warnedNoCamera = false;
  };

  InputSubscription Add(Channel channel, Component* owner, FingerHandler onFinger,
                        DragHandler onDrag, float depth);
  void Deliver(Channel channel, const Finger& finger, bool& warnedNoCamera);
  void FingerDown(const Event& event);
  void FingerMove(const Event& event);
  void FingerUp(const Event& event);
  void FingerCancel(const Event& event);
  // Moves the finger to a new position and notes how far it has strayed.
  void Track(FingerState& state, Vec2 screen);
  FingerState* FindFinger(int fingerId);
  bool ValidKey(Key key, const char* operation) const;
  float TapSlop() const;

  World* world = nullptr;  // during Input only
  std::vector<Event> queue;
  RawEventObserver rawObserver;
  std::vector<std::shared_ptr<Subscriber>> subscribers;
  uint64_t nextId = 1;
  int delivering = 0;
  std::vector<FingerState> fingers;
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> wentDown{};
  std::array<bool, kKeyCount> cameUp{};
  float tapMaxSeconds = kDefaultTapMaxSeconds;
  float tapSlopPixels = kDefaultTapSlopPixels;
};

}  // namespace engine
