/*
 * Turns a customer definition into a prefab whose build function assembles one customer in a
 * world. What customers can share, such as shirt colours, the piece model, the bubble's materials
 * and the paying burst, is prepared once when the prefab is made and captured by the build
 * function. Each build then adds the components to the root, creates the model, hands and bubble
 * beneath it, and finally links the components to each other, because those links need objects
 * that must exist first.
 */
#include "simulation/stations/CustomerPrefab.h"

#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/LookAnimation.h"
#include "simulation/products/PieceModel.h"
#include "content/Palette.h"

namespace simulation {

namespace {

// With a rate of zero there is no steady stream, so the particles come from the burst alone and
// its count also serves as the particle limit. The effect plays as soon as it is created and
// destroys itself when done, so whoever spawns it has nothing to clean up.
engine::Prefab MakePayFX(const content::CustomerDefinition& definition) {
  const content::BurstDefinition& burst = definition.payFX;
  engine::ParticleSettings settings;
  settings.rate = 0.0f;
  settings.burstCount = burst.burstCount;
  settings.duration = 0.1f;
  settings.looping = false;
  settings.playOnAwake = true;
  settings.destroyWhenDone = true;
  settings.maxParticles = burst.burstCount;
  settings.lifetime = burst.lifetime;
  settings.lifetimeVariation = 0.3f;
  settings.startSpeed = burst.startSpeed;
  settings.speedVariation = 0.5f;
  settings.startSize = burst.startSize;
  settings.endSize = burst.endSize;
  settings.startColor = burst.startColor;
  settings.endColor = burst.endColor;
  // The definition gives gravity as a positive downward pull: 9 becomes (0, -9, 0).
  settings.gravity = engine::Vec3(0.0f, -burst.gravity, 0.0f);
  settings.shape = engine::EmitterShape::Cone;
  settings.radius = 0.15f;
  settings.coneAngle = 40.0f;
  engine::Prefab prefab;
  prefab.name = definition.name + "PayFX";
  // Captured by value, since the local settings are gone by the time a burst is built.
  prefab.build = [settings](engine::GameObject& root) {
    root.AddComponent<engine::ParticleEffect>(settings);
  };
  return prefab;
}

// The bubble's parts, made once for every customer.
struct BubbleLook {
  engine::SharedMaterial back = engine::Material::Create("bubble", content::palette::kBubble, false);
  // White, so the picture shows exactly the tint an order gives it.
  engine::SharedMaterial picture =
      engine::Material::Create("bubblePicture", engine::Color::White(), false);
};

// Position and scale are local to `parent`, so a part follows the bubble when it moves, turns or
// is hidden.
engine::GameObject& AddBubblePart(engine::GameObject& parent, const char* name,
                                  engine::PrimitiveMesh mesh,
                                  const engine::SharedMaterial& material, engine::Vec3 position,
                                  engine::Vec3 scale, engine::BillboardMode billboard) {
  engine::GameObject& part = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  part.GetTransform().SetLocalPosition(position);
  part.GetTransform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(mesh, material).SetBillboard(billboard);
  return part;
}

// The bubble under `root`, hidden. Its parts sit toward the camera (-z) in front of each
// other once OrderBubble turns it to the camera; flattened spheres drawn face-on read as discs.
void BuildBubble(engine::GameObject& root, engine::Vec3 offset, const BubbleLook& look,
                 OrderBubble& bubble) {
  engine::World& world = root.GetWorld();
  engine::GameObject& canvas = world.CreateObject("Bubble", &root.GetTransform());
  canvas.GetTransform().SetLocalPosition(offset);
  const auto face = engine::BillboardMode::FaceCamera;
  AddBubblePart(canvas, "Back", engine::PrimitiveMesh::Sphere, look.back, engine::Vec3(0.0f),
                engine::Vec3(0.72f, 0.62f, 0.02f), face);
  // A diamond half hidden behind the disc: its lower point is the bubble's tail.
  engine::GameObject& tail = AddBubblePart(
      canvas, "Tail", engine::PrimitiveMesh::Quad, look.back, engine::Vec3(0.0f, -0.3f, 0.005f),
      engine::Vec3(0.2f, 0.2f, 1.0f), engine::BillboardMode::None);
  // The turn puts a corner at the bottom. With unit-sized meshes the 0.2 square reaches about 0.14
  // below its centre at -0.3, so the tip lies near -0.44, past the disc's lower edge at -0.31.
  tail.GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, 45.0f));
  engine::GameObject& picture =
      AddBubblePart(canvas, "Picture", engine::PrimitiveMesh::Sphere, look.picture,
                    engine::Vec3(0.0f, 0.0f, -0.02f), engine::Vec3(0.5f, 0.42f, 0.02f), face);
  // An empty holder that OrderBubble::SetModel fills with a product copy, which inherits this
  // offset, scale and tilt. At z -0.25 it lies well in front of the picture at -0.02.
  engine::GameObject& model = world.CreateObject("Model", &canvas.GetTransform());
  model.GetTransform().SetLocalPosition(engine::Vec3(0.0f, -0.08f, -0.25f));
  model.GetTransform().SetLocalScale(engine::Vec3(0.9f));
  // Tipped toward the camera so the top of the product shows.
  model.GetTransform().SetLocalEulerAngles(engine::Vec3(-30.0f, 0.0f, 0.0f));
  bubble.canvas = &canvas;
  bubble.image = &picture;
  bubble.modelHolder = &model;
  // Hiding the canvas hides the parts below it as well. OrderBubble notices this in its first
  // LateUpdate and stops turning the bubble until Show is called.
  canvas.SetActive(false);
}

}  // namespace

engine::Prefab MakeCustomerPrefab(const content::CustomerDefinition& definition) {
  std::vector<engine::SharedMaterial> shirts;
  // The two lists run in parallel: name i belongs to colour i, so there must be at least as many
  // names as colours.
  for (size_t i = 0; i < definition.shirtColors.size(); ++i) {
    shirts.push_back(
        engine::Material::Create(definition.shirtColorNames[i], definition.shirtColors[i]));
  }
  engine::Prefab prefab;
  prefab.name = definition.name;
  // Captures hold copies, so the prefab can outlive the definition passed in. The initialisers run
  // once here, not for each customer.
  prefab.build = [definition, shirts, look = PieceModel(definition.model.pieces),
                  bubbleLook = BubbleLook(),
                  served = engine::Material::Create(definition.finishedOrderColorName,
                                                    definition.finishedOrderColor),
                  payFX = MakePayFX(definition)](engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    auto& runner = root.AddComponent<TaskManager>();
    auto& legs = root.AddComponent<Moveable>();
    auto& user = root.AddComponent<QueueUser>();
    auto& taker = root.AddComponent<ProductTaker>();
    auto& bubble = root.AddComponent<OrderBubble>();
    auto& customer = root.AddComponent<Customer>();

    engine::GameObject& model = world.CreateObject("Model", &root.GetTransform());
    look.Build(model);
    auto& walk = model.AddComponent<engine::Animator>(LookAnimation(definition.model));
    engine::MeshRenderer* shirt = nullptr;
    // Needs the pieces that Build has just created. Only direct children are compared, and the
    // first one with the right name wins; without a match `shirt` stays null and the model keeps
    // its authored colours.
    for (engine::Transform* child : model.GetTransform().Children()) {
      if (child->GetGameObject().Name() == definition.shirtPiece) {
        shirt = child->GetGameObject().GetComponent<engine::MeshRenderer>();
        break;
      }
    }
    if (shirt != nullptr && !shirts.empty()) {
      // The index must stay below the list's size, so this relies on Range leaving out its upper
      // bound: three shirts give 0, 1 or 2.
      const int pick = world.GetRandom().Range(0, static_cast<int>(shirts.size()));
      shirt->SetMaterial(shirts[static_cast<size_t>(pick)]);
    }

    engine::GameObject& holder = world.CreateObject("Hands", &root.GetTransform());
    holder.GetTransform().SetLocalPosition(definition.productHolder);
    taker.SetProductHolder(&holder);
    BuildBubble(root, definition.bubbleOffset, bubbleLook, bubble);

    // Legs, queue user and customer all get the same TaskManager, so they work on one task list.
    legs.taskManager = &runner;
    legs.animator = &walk;
    legs.moveSpeed = definition.moveSpeed;
    legs.rotationSpeed = definition.rotationSpeed;
    user.taskManager = &runner;
    user.moveable = &legs;

    customer.taskManager = &runner;
    customer.moveable = &legs;
    customer.queueUser = &user;
    customer.orderBubble = &bubble;
    customer.productTaker = &taker;
    customer.payFX = payFX;
    customer.speedVariance = definition.speedVariance;
    // Null when the model has no piece with the shirt's name.
    customer.skinnedMeshRenderer = shirt;
    customer.finishedOrderMaterial = served;
  };
  return prefab;
}

}  // namespace simulation
