/*
 * Checks how an agent takes, holds and loses a product, and how a product kind is turned into a
 * prefab. Taking reparents the product to the holder at once and a tween then moves it there, so
 * the tests look both right after the call and after a known number of frames. Destroying the
 * product at different moments shows that the tweens end with it and that the taker stops
 * reporting it. The last two tests build kinds from definitions, one written here and the shipped
 * ones.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/ProductDefinition.h"
#include "content/ProductLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/products/Product.h"
#include "simulation/products/ProductScriptableObject.h"
#include "simulation/products/ProductTaker.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;
using simulation::Product;
using simulation::ProductTaker;

class ProductTest : public testing_support::WorldFixture {
 protected:
  ProductTest() {
    // A sixty-fourth is exact in binary, so 32 frames add up to exactly 0.5 s and 16 to 0.25 s.
    // With a sixtieth the sum would be rounded, and a jump might end a frame off.
    step = 1.0f / 64.0f;
    hands.GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    taker.SetProductHolder(&hands);
    productObject.GetTransform().SetPosition(Vec3(2.0f, 0.0f, 3.0f));
  }
  engine::TweenSystem& Tweens() { return world.GetSystem<engine::TweenSystem>(); }

  // The members are initialised in this order, and the hands need the chef's transform as their
  // parent. The world belongs to the base class and exists before them.
  engine::GameObject& chef = world.CreateObject("Chef");
  engine::GameObject& hands = world.CreateObject("Hands", &chef.GetTransform());
  ProductTaker& taker = chef.AddComponent<ProductTaker>();
  engine::GameObject& productObject = world.CreateObject("Product");
  Product& product = productObject.AddComponent<Product>();
};

TEST_F(ProductTest, TakeReparentsWhereItStandsThenJumpsOntoTheHolder) {
  taker.Take(&product, 0.5f);
  EXPECT_EQ(productObject.GetTransform().Parent(), &hands.GetTransform());
  // The world position is kept through the change of parent: with the hands at height 1, the local
  // position becomes (2, -1, 3), and the jump brings that to zero.
  EXPECT_EQ(productObject.GetTransform().Position(), Vec3(2.0f, 0.0f, 3.0f));
  EXPECT_EQ(taker.GetProduct(), &product);
  RunFrames(32);
  EXPECT_EQ(productObject.GetTransform().LocalPosition(), Vec3(0.0f));
}

TEST_F(ProductTest, DestroyedMidJumpItsTweensStopWithoutCompleting) {
  taker.Take(&product, 0.5f);
  RunFrames(10);

  // Destroying the component alone keeps the object readable, so we can see it stop. The
  // hop still moves in this frame; the flush at its end stops it.
  world.Destroy(&product);
  RunFrames(1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  const Vec3 midway = productObject.GetTransform().LocalPosition();
  // The jump starts about 3.7 units from the holder and a completed one ends at 0, so a length
  // above 0.5 tells a stopped tween from one that was forced to its end.
  ASSERT_GT(glm::length(midway), 0.5f);  // not completed onto the holder
  // Forty frames are 0.625 s, longer than the whole jump, so a tween that was still alive would
  // have moved the product by now.
  RunFrames(40);
  EXPECT_EQ(productObject.GetTransform().LocalPosition(), midway);
  EXPECT_EQ(taker.GetProduct(), nullptr);
}

TEST_F(ProductTest, DestroyingTheWholeProductMidJumpIsClean) {
  taker.Take(&product, 0.5f);
  RunFrames(10);
  world.Destroy(&productObject);
  // Asked before any frame has run: the object is only marked at this point, and the taker already
  // reports nothing.
  EXPECT_EQ(taker.GetProduct(), nullptr);  // being destroyed counts as gone
  RunFrames(2);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ProductTest, RemoveProductForgetsItButLeavesItWhereItIs) {
  taker.Take(&product, 0.25f);
  RunFrames(16);
  taker.RemoveProduct();
  EXPECT_EQ(taker.GetProduct(), nullptr);
  EXPECT_EQ(productObject.GetTransform().Parent(), &hands.GetTransform());
  // The chef stands at the origin with the hands one unit up, so a finished jump ends at (0, 1,
  // 0). Forgetting the product neither moves it nor detaches it.
  EXPECT_EQ(productObject.GetTransform().Position(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(productObject.IsBeingDestroyed());
}

TEST_F(ProductTest, WithoutAHolderTheAgentItselfHolds) {
  taker.SetProductHolder(nullptr);
  taker.Take(&product, 0.25f);
  EXPECT_EQ(productObject.GetTransform().Parent(), &chef.GetTransform());
  // Taking nothing is reported as one error and leaves the product already held in place.
  taker.Take(nullptr, 0.25f);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(taker.GetProduct(), &product);
}

TEST_F(ProductTest, AKindBuildsItsAuthoredModelUnderAProductRoot) {
  content::ProductDefinition definition;
  definition.name = "Burger";
  definition.price = 5;
  definition.imageColor = engine::Color::FromHex(0xD89A4E);
  definition.model.push_back({"Bun", engine::PrimitiveMesh::Sphere, "productBun",
                              engine::Color::FromHex(0xD89A4E), Vec3(0.0f, 0.2f, 0.0f), Vec3(0.0f),
                              Vec3(0.3f)});
  definition.model.push_back({"Patty", engine::PrimitiveMesh::Cylinder, "stallWoodDark",
                              engine::Color::FromHex(0x7A4F2D), Vec3(0.0f, 0.1f, 0.0f), Vec3(0.0f),
                              Vec3(0.3f, 0.05f, 0.3f)});
  const simulation::ProductKind kind =
      simulation::ProductScriptableObject::FromDefinition(definition);
  EXPECT_EQ(kind->price, 5);
  EXPECT_TRUE(kind->productImage.IsSolid());

  engine::GameObject* a =
      world.Instantiate(kind->prefab, Vec3(1.0f, 0.0f, 0.0f), engine::IdentityQuat());
  engine::GameObject* b =
      world.Instantiate(kind->prefab, Vec3(2.0f, 0.0f, 0.0f), engine::IdentityQuat());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->GetComponent<Product>(), nullptr);
  a->GetComponent<Product>()->SetData(kind);
  // Compares pointers, so a copy of the kind with equal contents would fail here.
  EXPECT_EQ(a->GetComponent<Product>()->Data(), kind);  // the very kind, by address

  // The first child of the product root is the model node, and the authored parts hang below it in
  // the order of the definition: the bun at 0, the patty at 1.
  const engine::Transform& model = *a->GetTransform().Children().at(0);
  ASSERT_EQ(model.Children().size(), 2u);
  const auto* bun = model.Children()[0]->GetGameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(bun, nullptr);
  EXPECT_EQ(bun->Mesh(), engine::PrimitiveMesh::Sphere);
  EXPECT_EQ(bun->FinalColor(), engine::Color::FromHex(0xD89A4E));
  // Copies share the kind's materials.
  const auto* otherBun = b->GetTransform()
                             .Children()
                             .at(0)
                             ->Children()[0]
                             ->GetGameObject()
                             .GetComponent<engine::MeshRenderer>();
  // Both copies come from one prefab and point to the same material, so a change made to it
  // through one copy would show on the other.
  EXPECT_EQ(bun->GetMaterial(), otherBun->GetMaterial());
}

}  // namespace

namespace {

TEST_F(ProductTest, EveryShippedKindMakesAProductWithAModel) {
  const content::ProductsResult loaded = content::LoadProducts(content::DefaultContentFolder());
  // A failed load ends the test here with the loader's own message, before the loop looks at any
  // product.
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  for (const content::ProductDefinition& definition : loaded.products) {
    SCOPED_TRACE(definition.name);
    const auto kind = simulation::ProductScriptableObject::FromDefinition(definition);
    engine::GameObject* copy = world.Instantiate(kind->prefab, Vec3(0.0f), engine::IdentityQuat());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<Product>(), nullptr);
    // Searches below the root as well, since the meshes sit on the parts of the model and not on
    // the product itself.
    EXPECT_NE(copy->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
  }
}

}  // namespace
