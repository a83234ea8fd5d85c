/*
 * Follows a customer from order to departure: the tasks that FinishOrder inserts, paying, leaving,
 * the order bubble, and the walking speed and shirt drawn at random for each new one. Calls to the
 * director go to a fake that records them as text, so a test can compare them exactly, and the
 * captured log shows which errors were raised. Task order is read from the runner's list, whose
 * head is the current task.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "simulation/stations/CustomerPrefab.h"
#include "simulation/stations/DestroyCustomerTask.h"
#include "simulation/stations/FinishOrderAsCustomerTask.h"
#include "simulation/stations/PayTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/TakeProductTask.h"
#include "simulation/tasks/WaitTask.h"

namespace {

using engine::Vec3;
using simulation::Customer;
using simulation::TaskAs;

class CustomerTest : public testing_support::ServiceFixture {
 protected:
  Customer& customer = MakeCustomer("Alice", Vec3(0, 0, -1));
};

TEST_F(CustomerTest, FinishOrderPutsTakingPayingAndEndingInFrontOfTheFinishedWait) {
  simulation::TaskManager& runner = *customer.taskManager;
  // Added first, the wait is the head. The walks and the destroy task behind it stand for the way
  // out that is already planned.
  auto* wait = GiveTo<simulation::WaitTask>(runner);
  std::vector<simulation::Task*> rest;
  for (float x : {1.0f, 2.0f, 3.0f}) {
    rest.push_back(GiveTo<simulation::MoveTask>(runner, customer.moveable.Get(), Vec3(x, 0, -5)));
  }
  rest.push_back(GiveTo<simulation::DestroyCustomerTask>(runner, &customer));
  customer.SetOrder(simulation::Order(templates.product, 1));
  // The bubble has to be up beforehand, or the later check that FinishOrder hides it would prove
  // nothing.
  ASSERT_TRUE(customer.orderBubble->IsShown());
  simulation::Chef& chef = MakeChef("Chef", Vec3(0, 1, 1));

  customer.FinishOrder(&MakeProduct(Vec3(0, 2, 1)), 0.5f, &director, &chef, &counter);

  const auto& list = runner.TaskList();
  // Three new tasks, the wait, three walks and the destroy task make 8. The new ones take places 0
  // to 2, and the old list follows in unchanged order.
  ASSERT_EQ(list.size(), 8u);
  EXPECT_NE(TaskAs<simulation::TakeProductTask>(list[0]), nullptr);
  ASSERT_NE(TaskAs<simulation::PayTask>(list[1]), nullptr);
  EXPECT_EQ(TaskAs<simulation::PayTask>(list[1])->Price(), 5) << "the product's price";
  EXPECT_NE(TaskAs<simulation::FinishOrderAsCustomerTask>(list[2]), nullptr);
  EXPECT_EQ(list[3].get(), wait);
  // FinishOrder only marks the wait as finished and leaves it listed; finished tasks are swept
  // when the runner steps, and no frame has run here.
  EXPECT_TRUE(wait->Finished());
  for (size_t i = 0; i < rest.size(); ++i) {
    // rest[0] is at index 4, right behind the wait, and rest[3], the destroy task, at index 7.
    EXPECT_EQ(list[4 + i].get(), rest[i]);
    EXPECT_FALSE(rest[i]->Finished());
  }
  EXPECT_FALSE(customer.orderBubble->IsShown());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CustomerTest, EndingAWaitThatIsNotThereLogsAndFinishesTheHeadAnyway) {
  auto* walk =
      GiveTo<simulation::MoveTask>(*customer.taskManager, customer.moveable.Get(), Vec3(0, 0, -9));
  customer.FinishWaitTask();
  EXPECT_TRUE(walk->Finished());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"User is not waiting on the counter!"});

  log.Clear();
  customer.taskManager->SetTasks({});
  // With an empty list there is no head to finish, so the call must log the same error and return
  // without touching one.
  customer.FinishWaitTask();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"User is not waiting on the counter!"});
}

TEST_F(CustomerTest, TheWalkingSpeedFactorLiesBetweenOneAndTheVariance) {
  struct Case {
    float variance;
  };
  // With variance 1 the range shrinks to the single speed 1.4; with 1.5 it runs from 1.4 to 2.1.
  for (const Case c : {Case{1.0f}, Case{1.5f}}) {
    SCOPED_TRACE(c.variance);
    content::CustomerDefinition definition = testing_support::TestCustomerDefinition();
    definition.moveSpeed = 1.4f;
    definition.speedVariance = c.variance;
    const engine::Prefab prefab = simulation::MakeCustomerPrefab(definition);
    std::vector<Customer*> crowd;
    for (int i = 0; i < 40; ++i) {
      crowd.push_back(
          world.Instantiate(prefab, Vec3(0.0f), engine::IdentityQuat())->GetComponent<Customer>());
    }
    // Even with variance 1.5 a new customer still has the definition's speed; the factor is
    // applied during the first frame.
    EXPECT_EQ(crowd[0]->moveable->moveSpeed, 1.4f) << "drawn before the first frame";
    RunFrames(1);
    std::set<float> speeds;
    for (Customer* one : crowd) speeds.insert(one->moveable->moveSpeed);
    // A std::set is sorted, so its first and last entries are the slowest and the fastest
    // customer.
    EXPECT_GE(*speeds.begin(), 1.4f);
    EXPECT_LE(*speeds.rbegin(), 1.4f * c.variance);
    if (c.variance == 1.0f) {
      EXPECT_EQ(speeds, std::set<float>{1.4f});
    } else {
      // Forty separate draws should give close to forty speeds. Asking for more than 30 tolerates
      // a few equal ones but fails if customers shared a draw.
      EXPECT_GT(speeds.size(), 30u) << "each customer draws its own";
    }
  }
}

TEST_F(CustomerTest, PayingBurstsCoinsAboveItChargesAndChangesToTheServedLook) {
  // Position and turn differ from the defaults, so the effect's place and its identity rotation
  // cannot match by accident.
  customer.GetTransform().SetPosition(Vec3(2, 0, 3));
  customer.GetTransform().SetLocalEulerAngles(Vec3(0, 90, 0));
  engine::MeshRenderer& shirt = *customer.skinnedMeshRenderer;
  EXPECT_NE(shirt.GetMaterial(), customer.finishedOrderMaterial);

  customer.Pay(5);
  EXPECT_EQ(director.calls, std::vector<std::string>{"Pay 5"});
  EXPECT_EQ(shirt.GetMaterial(), customer.finishedOrderMaterial);
  EXPECT_EQ(shirt.FinalColor(), engine::Color::FromHex(0x00FF00));
  auto* burst = world.FindObjectOfType<engine::ParticleEffect>();
  ASSERT_NE(burst, nullptr);
  engine::Transform& effect = burst->GetTransform();
  // The customer stands at (2, 0, 3), so the burst opens two units above it. It does not take over
  // the customer's 90 degree turn.
  EXPECT_EQ(effect.Position(), Vec3(2, 2, 3));
  EXPECT_EQ(effect.Rotation(), engine::IdentityQuat());
  EXPECT_EQ(effect.Parent(), &level.GetTransform()) << "it stays when the customer walks off";

  RunSeconds(0.1);
  EXPECT_FALSE(burst->Particles().empty());
  RunSeconds(1.0);
  EXPECT_EQ(world.FindObjectOfType<engine::ParticleEffect>(), nullptr) << "it ends itself";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CustomerTest, DestroyLeavesTheDirectorsListsAndTakesTheProductAlong) {
  // Exists() is asked after the objects are destroyed, when a raw pointer would dangle; hence Ref.
  engine::Ref<engine::GameObject> object = &customer.GetGameObject();
  engine::Ref<simulation::Product> product = &MakeProduct(Vec3(0, 1, 0));
  // No frame runs between Take and Destroy, so the 0.1 s hop is still ahead when the customer
  // goes. The product must go with it all the same.
  customer.productTaker->Take(product.Get(), 0.1f);

  customer.Destroy();
  EXPECT_EQ(director.calls, std::vector<std::string>{"RemoveCustomer Alice"});
  RunFrames(1);
  EXPECT_FALSE(object.Exists());
  EXPECT_FALSE(product.Exists());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CustomerTest, ACustomerWhoseDirectorIsGoneStillLeaves) {
  engine::Ref<engine::GameObject> object = &customer.GetGameObject();
  // Without a director the customer cannot be reported as removed. That costs one logged error,
  // but its object must still disappear.
  world.Destroy(&director.GetGameObject());
  customer.Destroy();
  RunFrames(1);
  EXPECT_FALSE(object.Exists());
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CustomerTest, TheBubbleShowsTheOrderedProductsColourAndAPictureOnlyModel) {
  RunFrames(1);
  EXPECT_FALSE(customer.orderBubble->IsShown()) << "hidden until an order";
  customer.SetOrder(simulation::Order(templates.product, 1));
  EXPECT_TRUE(customer.orderBubble->IsShown());
  ASSERT_TRUE(customer.GetOrder().has_value());
  EXPECT_EQ(customer.GetOrder()->product, templates.product);
  const auto* picture = customer.orderBubble->image->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(picture->FinalColor(), templates.product->productImage.color);
  engine::GameObject& holder = *customer.orderBubble->modelHolder;
  ASSERT_EQ(holder.GetTransform().Children().size(), 1u);
  RunFrames(1);
  EXPECT_EQ(world.FindObjectOfType<simulation::Product>(), nullptr)
      << "the bubble's copy is not a product anyone can carry";
  customer.SetOrder(simulation::Order(templates.product, 1));
  // Lets the replaced copy's destruction complete before the children are counted.
  RunFrames(1);
  EXPECT_EQ(holder.GetTransform().Children().size(), 1u) << "a new order replaces the copy";
}

// A hidden bubble stops turning; shown again, it faces the camera from its first frame.
TEST_F(CustomerTest, ABubbleShownAgainFacesTheCameraOnItsFirstFrame) {
  engine::GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.AddComponent<engine::Camera>().SetMainTag(true);
  simulation::OrderBubble& bubble = *customer.orderBubble;
  const auto facesCamera = [&] {
    const engine::Quat camera = cameraObject.GetTransform().Rotation();
    // The sign is dropped because q and -q describe the same rotation.
    return std::abs(glm::dot(camera, bubble.canvas->GetTransform().Rotation())) > 0.99999f;
  };
  bubble.Show();
  RunFrames(1);
  EXPECT_TRUE(facesCamera());
  bubble.Hide();
  RunFrames(2);
  // Turning both camera and customer makes the hidden canvas's rotation stale, so the last check
  // passes only if the bubble turns anew once shown.
  cameraObject.GetTransform().SetLocalEulerAngles(Vec3(35.0f, -40.0f, 0.0f));
  customer.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 120.0f, 0.0f));
  RunFrames(2);
  bubble.Show();
  RunFrames(1);
  EXPECT_TRUE(facesCamera());
}

TEST_F(CustomerTest, ShirtsArePickedFromTheListWithTheWorldsGenerator) {
  // Returns the shirt names of 16 new customers in order of creation. No frame runs in between, so
  // the shirt must already be chosen during Instantiate.
  const auto shirts = [this](engine::World& into) {
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
      Customer& one = *into.Instantiate(templates.customer, Vec3(0.0f), engine::IdentityQuat())
                           ->GetComponent<Customer>();
      names.push_back(one.skinnedMeshRenderer->GetMaterial()->name);
    }
    return names;
  };
  // Two worlds of their own with equal seeds: draws made in the fixture's world cannot shift
  // either sequence.
  engine::World one{3};
  engine::World again{3};
  const std::vector<std::string> first = shirts(one);
  EXPECT_EQ(shirts(again), first) << "the same seed dresses the same crowd";
  // Sixteen draws from two shirts could in principle miss one, but the fixed seed makes the
  // outcome the same on each run.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
            (std::set<std::string>{"customerA", "customerB"}));
}

}  // namespace
