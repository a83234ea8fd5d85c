// Subscriptions: tokens, subscriptions tied to a component's life, and handlers that change
// the subscriptions or the scene while events are being delivered.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace {

using engine::Finger;
using engine::InputSubscription;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SubscriptionTest : public input_test::InputFixture {
 protected:
  // Touches the screen and lifts in one frame.
  void TapOnce() {
    input.QueueFingerDown(0, {10, 10});
    input.QueueFingerUp(0, {10, 10});
    RunFrames(1);
  }
};

class Listener : public engine::Component {
 public:
  explicit Listener(std::vector<std::string>& journal) : journal(journal) {}
  void Awake() override {
    GetWorld().GetSystem<engine::InputSystem>().SubscribeFingerDown(
        *this, [this](const Finger&) { journal.push_back(GetGameObject().Name()); });
  }

 private:
  std::vector<std::string>& journal;
};

TEST_F(SubscriptionTest, ATokenEndsItsSubscription) {
  const InputSubscription token =
      input.SubscribeFingerDown([this](const Finger&) { journal.push_back("heard"); });
  EXPECT_FALSE(token.IsNone());
  TapOnce();
  EXPECT_TRUE(input.Unsubscribe(token));
  EXPECT_FALSE(input.Unsubscribe(token)) << "already ended";
  EXPECT_FALSE(input.Unsubscribe(InputSubscription{}));
  TapOnce();
  EXPECT_THAT(journal, ElementsAre("heard"));
  EXPECT_EQ(input.SubscriptionCount(), 0u);
}

TEST_F(SubscriptionTest, ATiedSubscriptionIsHeardWhileItsOwnerIsActiveAndEndsWithIt) {
  engine::GameObject& stall = world.CreateObject("stall");
  auto& listener = stall.AddComponent<Listener>(journal);
  TapOnce();
  stall.SetActive(false);
  TapOnce();
  stall.SetActive(true);
  listener.SetEnabled(false);
  TapOnce();
  listener.SetEnabled(true);
  TapOnce();
  EXPECT_THAT(journal, ElementsAre("stall", "stall"));

  // Destroyed before the events of its frame are delivered: never heard again.
  world.Destroy(&stall);
  EXPECT_EQ(input.SubscriptionCount(), 0u);
  input.QueueFingerDown(0, {10, 10});
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("stall", "stall"));
  EXPECT_EQ(world.ObjectCount(), 1u);  // the canvas
}

TEST_F(SubscriptionTest, HandlersMayChangeSubscriptionsAndTheSceneDuringDelivery) {
  engine::GameObject& doomed = world.CreateObject("doomed");
  InputSubscription second;
  InputSubscription self;
  input.SubscribeFingerDown([&](const Finger&) {
    journal.push_back("first");
    input.Unsubscribe(second);
    world.Destroy(&doomed);
    input.SubscribeFingerDown([this](const Finger&) { journal.push_back("late"); });
  });
  second = input.SubscribeFingerDown([this](const Finger&) { journal.push_back("second"); });
  doomed.AddComponent<Listener>(journal);
  self = input.SubscribeFingerDown([&](const Finger&) {
    journal.push_back("self");
    input.Unsubscribe(self);
  });

  input.QueueFingerDown(0, {10, 10});
  input.QueueFingerDown(1, {20, 20});
  RunFrames(1);
  // Finger 0: "second" and the doomed listener are gone before their turn; "late" hears from
  // the next event on, which is finger 1 in the same frame.
  EXPECT_THAT(journal, ElementsAre("first", "self", "first", "late"));
}

TEST_F(SubscriptionTest, EmptyHandlersAndDoomedOwnersAreRefused) {
  engine::GameObject& doomed = world.CreateObject("doomed");
  auto& owner = doomed.AddComponent<Listener>(journal);
  world.Destroy(&doomed);
  EXPECT_TRUE(input.SubscribeTap(owner, [](const Finger&) {}).IsNone());
  EXPECT_TRUE(input.SubscribeFingerUp(nullptr).IsNone());
  EXPECT_TRUE(input.SubscribeDrag(10.0f, nullptr).IsNone());
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("being destroyed"), HasSubstr("empty handler"),
                                        HasSubstr("empty handler")));
  EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
