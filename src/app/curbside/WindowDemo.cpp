// Map: materials and mesh helpers, then the behaviours (Stroller, OrderBoard,
// ServeCounter), then the street, the stall, the people, and the UI.
#include "app/curbside/WindowDemo.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "app/curbside/Spinner.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "engine/services/Timer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "view/Palette.h"

namespace app {
namespace {

namespace palette = view::palette;
using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// One shared material per colour, as templates share theirs.
class Materials {
 public:
  // The key includes lit, so one colour can have two materials, and the floats must match exactly
  // to share one. The returned reference stays valid as more colours are added, because a map does
  // not move its entries.
  const engine::SharedMaterial& Get(Color color, bool lit = true) {
    const auto key = std::make_tuple(color.r, color.g, color.b, color.a, lit);
    auto found = cache.find(key);
    if (found == cache.end()) {
      found = cache.emplace(key, engine::Material::Create("demo", color, lit)).first;
    }
    return found->second;
  }

 private:
  std::map<std::tuple<float, float, float, float, bool>, engine::SharedMaterial> cache;
};

// Position and scale are local, so a child also takes on its parent's scale. The material is the
// lit one; callers that want it unlit replace it afterwards, as BuildPeople does for the bubble.
GameObject& AddMesh(engine::World& world, Materials& materials, const char* name,
                    PrimitiveMesh mesh, Color color, Vec3 position, Vec3 scale,
                    Transform* parent = nullptr) {
  GameObject& object = world.CreateObject(name, parent);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalScale(scale);
  object.AddComponent<engine::MeshRenderer>(mesh, materials.Get(color));
  return object;
}

// Paces along x between two points, turning to face the way it goes.
class Stroller : public Component {
 public:
  Stroller(float fromX, float toX, float speed) : fromX(fromX), toX(toX), speed(speed) {}

  void Start() override { Face(); }

  // The last step is cut short to land exactly on the target. With a step of 0.11 and a target of
  // 2.5, a walker at 2.45 is only 0.05 away and is put at 2.5 instead of 2.56.
  void Update() override {
    Transform& t = GetTransform();
    Vec3 position = t.LocalPosition();
    const float target = forward ? toX : fromX;
    const float step = speed * GetWorld().GetTime().DeltaTime();
    position.x = std::abs(target - position.x) <= step
                     ? target
                     : position.x + (target > position.x ? step : -step);
    t.SetLocalPosition(position);
    // Exact comparison works here because the line above assigns the target itself on arrival.
    if (position.x == target) {
      forward = !forward;
      Face();
    }
  }

 private:
  // Yaw 90 looks along +x and -90 along -x, whichever end is larger. A walker going from 2.8 to
  // -2.2 starts with forward true but toX below fromX, so it gets -90. The turn is a tween, and
  // Update keeps moving the walker meanwhile.
  void Face() {
    const float yaw = (forward ? toX > fromX : fromX > toX) ? 90.0f : -90.0f;
    GetWorld().GetSystem<engine::TweenSystem>().LocalRotateTo(GetTransform(), Vec3(0, yaw, 0),
                                                              0.3f);
  }

  float fromX;
  float toX;
  float speed;
  // True while heading for toX, so the object should start at fromX.
  bool forward = true;
};

// The order countdown: the bar drains as the timer runs, then the next order starts.
class OrderBoard : public Component {
 public:
  OrderBoard(engine::Image& fill, engine::Text& label) : fill(fill), label(label) {}

  void Start() override { NextOrder(); }

 private:
  // Restarts itself from the timer's end callback, which makes the orders repeat without Update.
  // With 1.0 s left of 4, the bar is a quarter full and the label reads "Next order in 1.0 s".
  void NextOrder() {
    engine::Timer::Start(
        *this, kOrderSeconds,
        [this](float left) {
          if (engine::Image* image = fill.Get()) image->SetFillAmount(left / kOrderSeconds);
          if (engine::Text* text = label.Get()) {
            char line[64];
            std::snprintf(line, sizeof line, "Next order in %.1f s", static_cast<double>(left));
            text->text = line;
          }
        },
        [this] { NextOrder(); });
  }

  // Refs, not plain references, because the callbacks run long after construction. Each widget is
  // looked up and checked on its own, so losing one does not stop the other.
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Text> label;
};

// Counts the button's clicks into the label and celebrates each one.
class ServeCounter : public Component {
 public:
  ServeCounter(engine::Text& label, engine::ParticleEffect& sparkle, Transform& coin)
      : label(label), sparkle(sparkle), coin(coin.GetGameObject()) {}

  void Serve() {
    ++served;
    if (engine::Text* text = label.Get()) text->text = "Served: " + std::to_string(served);
    if (engine::ParticleEffect* effect = sparkle.Get()) effect->Play();
    auto& tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // The bump still running is ended first. A new tween begun at a half-grown scale would swing
    // back to that scale, and quick clicks would leave the button too large.
    tweens.Kill(GetTransform(), true);
    // Two yoyo loops go out and back, so the button swells by 8% and is at its starting size again
    // after 0.16 s.
    tweens.ScaleTo(GetTransform(), Vec3(1.08f), 0.08f).SetLoops(2, engine::LoopType::Yoyo);
    if (GameObject* coinObject = coin.Get()) {
      tweens.Kill(coinObject->GetTransform(), true);
      // One and a half times the coin's resting scale of 0.6, 0.1, 0.6 from BuildStall on each
      // axis; change the two together to keep its proportions.
      tweens.ScaleTo(coinObject->GetTransform(), Vec3(0.9f, 0.15f, 0.9f), 0.12f)
          .SetLoops(2, engine::LoopType::Yoyo);
    }
  }

 private:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::ParticleEffect> sparkle;
  // Held as the game object, so the transform is fetched only after the Ref has shown that the
  // coin still exists.
  engine::Ref<GameObject> coin;
  int served = 0;
};

// Moves the bottom controls to the right-hand side in a wide window, so they do not cover the
// street, and narrows the camera's view there, where the width shows more than enough.
class ScreenShape : public Component {
 public:
  ScreenShape(engine::Camera& camera, engine::RectLayout& score, engine::RectLayout& button)
      : camera(camera), score(score), button(button) {}

  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  // Called on every update but acts only when the shape flips, so values set elsewhere in between
  // are left alone. A 1080 x 1920 window has an aspect of 0.56 and is narrow, 1920 x 1080 has 1.78
  // and is wide, and an exact square counts as narrow.
  void Apply() {
    const bool wide = GetWorld().GetSystem<engine::Display>().Aspect() > 1.0f;
    const int shape = wide ? 1 : 0;
    if (shape == lastShape) return;
    lastShape = shape;
    // The narrow values here and below repeat the ones BuildWindowDemo starts with, so an edit
    // there alone is overwritten at Start.
    if (engine::Camera* c = camera.Get()) {
      // A wide window loses more of its height to the top panel: aim a little higher.
      c->SetFieldOfView(wide ? 44.0f : 50.0f);
      c->GetTransform().LookAt(wide ? Vec3(0, 1.6f, 3.8f) : Vec3(0, 0.8f, 3.0f));
    }
    const Vec2 anchor = wide ? Vec2(1, 0) : Vec2(0.5f, 0);
    // Both controls are 560 wide and centred on x, so at -340 their right edge stays 340 - 280 =
    // 60 units inside the window's edge.
    const float x = wide ? -340.0f : 0.0f;
    if (engine::RectLayout* r = score.Get()) {
      r->anchorMin = r->anchorMax = anchor;
      // This height is the panel's bottom edge, while the button's below is its centre, because
      // their pivots differ. The button is 170 high, so its top is at 325 in a wide window and 285
      // in a narrow one, which leaves gaps of 75 and 55 under the panel.
      r->anchoredPosition = Vec2(x, wide ? 400.0f : 340.0f);
      r->pivot = Vec2(0.5f, 0);
    }
    if (engine::RectLayout* r = button.Get()) {
      r->anchorMin = r->anchorMax = anchor;
      r->anchoredPosition = Vec2(x, wide ? 240.0f : 200.0f);
    }
  }

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::RectLayout> score;
  engine::Ref<engine::RectLayout> button;
  int lastShape = -1;  // none yet
};

// Positions are box centres, so a top lies half a height above: grass at 0, street at 0.02, lines
// at 0.03, sidewalk at 0.12 and curb at 0.16. The separate heights keep overlapping surfaces from
// flickering.
void BuildStreet(engine::World& world, Materials& m) {
  AddMesh(world, m, "Grass", PrimitiveMesh::Box, palette::kGrass, Vec3(0, -0.05f, 8),
          Vec3(80, 0.1f, 60));
  AddMesh(world, m, "Street", PrimitiveMesh::Box, palette::kStreet, Vec3(0, 0.01f, 0.4f),
          Vec3(80, 0.02f, 3.2f));
  // Gives 25 dashes from x = -24 to 24, one every 2 units, each 0.9 long with a gap of 1.1.
  for (int i = -12; i <= 12; ++i) {
    AddMesh(world, m, "StreetLine", PrimitiveMesh::Box, palette::kStreetLine,
            Vec3(static_cast<float>(i) * 2.0f, 0.025f, 0.4f), Vec3(0.9f, 0.01f, 0.12f));
  }
  AddMesh(world, m, "Curb", PrimitiveMesh::Box, palette::kCurb, Vec3(0, 0.08f, 2.05f),
          Vec3(80, 0.16f, 0.16f));
  AddMesh(world, m, "Sidewalk", PrimitiveMesh::Box, palette::kSidewalk, Vec3(0, 0.06f, 3.3f),
          Vec3(80, 0.12f, 2.4f));
}

// The stall, its smoking machine, a spinning coin and the chef who hops behind the counter.
// Returns the coin, which the serve button bumps.
Transform& BuildStall(engine::World& world, Materials& m) {
  // Centre of the stall in depth. The camera stands at negative z, so subtracting from z brings a
  // part towards the viewer.
  const float z = 5.6f;
  AddMesh(world, m, "StallBody", PrimitiveMesh::Box, palette::kStallWood, Vec3(0, 0.7f, z),
          Vec3(3.4f, 1.4f, 1.6f));
  // The body's front face is at z - 0.8, so this 0.04 thick strip sticks out of it by 0.03.
  AddMesh(world, m, "StallTrim", PrimitiveMesh::Box, palette::kStallWoodDark,
          Vec3(0, 0.15f, z - 0.81f), Vec3(3.42f, 0.3f, 0.04f));
  AddMesh(world, m, "Counter", PrimitiveMesh::Box, palette::kCounterTop, Vec3(0, 1.46f, z - 0.1f),
          Vec3(3.6f, 0.12f, 1.9f));
  for (float x : {-1.6f, 1.6f}) {
    AddMesh(world, m, "Post", PrimitiveMesh::Cylinder, palette::kStallWoodDark,
            Vec3(x, 2.1f, z - 0.85f), Vec3(0.12f, 1.2f, 0.12f));
  }
  // Centres run from -1.5 to 1.5 in steps of one stripe width, so the stripes meet edge to edge
  // and span 3.6 units, the width of the counter.
  for (int i = 0; i < 6; ++i) {
    const Color stripe = i % 2 == 0 ? palette::kAwningRed : palette::kAwningWhite;
    GameObject& awning =
        AddMesh(world, m, "Awning", PrimitiveMesh::Box, stripe,
                Vec3(-1.5f + 0.6f * static_cast<float>(i), 2.8f, z - 0.4f), Vec3(0.6f, 0.1f, 2.2f));
    awning.GetTransform().SetLocalEulerAngles(Vec3(-12, 0, 0));
  }

  GameObject& machine = AddMesh(world, m, "Machine", PrimitiveMesh::Box, palette::kMachineLevel2,
                                Vec3(2.5f, 0.62f, z - 1.2f), Vec3(0.9f, 1.0f, 0.8f));
  // Placed in the machine's scaled space: -0.52 times the depth of 0.8 is -0.416, which puts the
  // centre just outside the front face at -0.4.
  AddMesh(world, m, "MachineLight", PrimitiveMesh::Sphere, palette::kMachineAccent,
          Vec3(0, 0.1f, -0.52f), Vec3(0.25f), &machine.GetTransform());
  AddMesh(world, m, "Bun", PrimitiveMesh::Sphere, palette::kProductBun, Vec3(0.2f, 1.62f, z - 0.7f),
          Vec3(0.34f, 0.2f, 0.34f));
  AddMesh(world, m, "Drink", PrimitiveMesh::Cylinder, palette::kProductDrink,
          Vec3(0.7f, 1.7f, z - 0.7f), Vec3(0.2f, 0.36f, 0.2f));

  engine::ParticleSettings smoke;
  // At 14 puffs a second living about 1.8 s each, some 25 are in the air at once.
  smoke.rate = 14.0f;
  smoke.lifetime = 1.8f;
  smoke.lifetimeVariation = 0.3f;
  smoke.startSpeed = 0.5f;
  smoke.speedVariation = 0.4f;
  smoke.startSize = 0.22f;
  smoke.endSize = 0.7f;
  smoke.startColor = palette::kSmoke;
  smoke.endColor = palette::kSmokeFaded;
  // Points upwards and a little to +x, so the smoke rises and drifts instead of falling.
  smoke.gravity = Vec3(0.15f, 0.35f, 0);
  smoke.coneAngle = 18.0f;
  smoke.radius = 0.08f;
  GameObject& smoker = world.CreateObject("Smoke", &machine.GetTransform());
  // Also in the machine's space, where the top is at 0.5, so the smoke starts 0.05 above it.
  smoker.GetTransform().SetLocalPosition(Vec3(0, 0.55f, 0));
  // Particles carry their own colours; the material only multiplies them.
  smoker.AddComponent<engine::ParticleEffect>(smoke).SetMaterial(m.Get(Color::White(), false));

  GameObject& coin = AddMesh(world, m, "Coin", PrimitiveMesh::Cylinder, palette::kCoinGold,
                             Vec3(0, 3.7f, z - 0.6f), Vec3(0.6f, 0.1f, 0.6f));
  // The spin goes on a parent of its own, which leaves the coin's transform free for its tilt and
  // for the scale bump in ServeCounter.
  GameObject& coinSpin = world.CreateObject("CoinSpin");
  coinSpin.GetTransform().SetLocalPosition(coin.GetTransform().LocalPosition());
  coin.GetTransform().SetParent(&coinSpin.GetTransform(), false);
  // Reparenting with false keeps the local values, so without this reset the position would count
  // twice and the coin would hang at y = 7.4 instead of 3.7.
  coin.GetTransform().SetLocalPosition(Vec3(0));
  // Tips the cylinder's axis from y to z, so the coin stands on its edge.
  coin.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
  coinSpin.AddComponent<Spinner>(120.0f);

  // The chef: white coat, skin-coloured head, tall hat; hops between two spots for ever.
  GameObject& chef = world.CreateObject("Chef");
  // The chef's root is left unscaled, so the offsets and sizes of the parts below are in world
  // units.
  chef.GetTransform().SetLocalPosition(Vec3(-1.4f, 0.12f, z - 1.25f));
  AddMesh(world, m, "ChefBody", PrimitiveMesh::Capsule, palette::kChef, Vec3(0, 0.5f, 0),
          Vec3(1.3f, 1.0f, 1.3f), &chef.GetTransform());
  AddMesh(world, m, "ChefApron", PrimitiveMesh::Box, palette::kChefApron, Vec3(0, 0.35f, -0.3f),
          Vec3(0.45f, 0.5f, 0.05f), &chef.GetTransform());
  AddMesh(world, m, "ChefHead", PrimitiveMesh::Sphere, palette::kSkin, Vec3(0, 1.15f, 0),
          Vec3(0.45f), &chef.GetTransform());
  AddMesh(world, m, "ChefHat", PrimitiveMesh::Cylinder, palette::kChef, Vec3(0, 1.5f, 0),
          Vec3(0.38f, 0.35f, 0.38f), &chef.GetTransform());
  auto& tweens = world.GetSystem<engine::TweenSystem>();
  // Read before the tweens move the chef. Both jumps aim at fixed spots, home and 0.9 to its
  // right, so repeating them does not make the chef drift.
  const Vec3 home = chef.GetTransform().LocalPosition();
  // One round takes 0.45 + 0.7 + 0.45 + 0.7 = 2.3 s, and -1 repeats it without end.
  tweens.CreateSequence()
      .Append(tweens.LocalJumpTo(chef.GetTransform(), home + Vec3(0.9f, 0, 0), 0.4f, 1, 0.45f))
      .AppendInterval(0.7f)
      .Append(tweens.LocalJumpTo(chef.GetTransform(), home, 0.4f, 1, 0.45f))
      .AppendInterval(0.7f)
      .SetLoops(-1);
  return coin.GetTransform();
}

// Customers pacing the sidewalk, one with a speech bubble that always faces the camera.
void BuildPeople(engine::World& world, Materials& m) {
  // The walk starts at fromX, which may be the larger of the two; the first leg then runs towards
  // -x.
  struct Person {
    Color shirt;
    float fromX;
    float toX;
    float z;
    float speed;
  };
  const Person people[] = {
      {palette::kCustomerA, -3.0f, 2.5f, 2.7f, 1.1f},
      {palette::kCustomerB, 2.8f, -2.2f, 3.6f, 0.8f},
      {palette::kCustomerC, -1.5f, 3.2f, 4.1f, 0.6f},
      {palette::kCustomerD, 3.5f, -3.5f, 1.1f, 1.6f},
  };
  engine::AnimatorSettings walk;
  walk.bobHeight = 0.08f;
  walk.swayDegrees = 6.0f;
  walk.frequency = 1.8f;
  // Must match the name of the child object created in the loop below.
  walk.modelName = "Model";
  bool first = true;
  for (const Person& p : people) {
    GameObject& root = world.CreateObject("Customer");
    root.GetTransform().SetLocalPosition(Vec3(p.fromX, 0.12f, p.z));
    root.AddComponent<Stroller>(p.fromX, p.toX, p.speed);
    // Stroller moves and turns the root while the walk animation works on this child, so the two
    // do not write to the same transform.
    GameObject& model = world.CreateObject("Model", &root.GetTransform());
    AddMesh(world, m, "Body", PrimitiveMesh::Capsule, p.shirt, Vec3(0, 0.55f, 0), Vec3(1.1f),
            &model.GetTransform());
    AddMesh(world, m, "Head", PrimitiveMesh::Sphere, palette::kSkin, Vec3(0, 1.3f, 0), Vec3(0.42f),
            &model.GetTransform());
    AddMesh(world, m, "Tray", PrimitiveMesh::Box, palette::kProductFries, Vec3(0, 0.75f, 0.32f),
            Vec3(0.3f, 0.22f, 0.16f), &model.GetTransform());
    // Ties the pace of the animation to the walking speed, so the customer at 1.6 steps faster
    // than the one at 0.6.
    root.AddComponent<engine::Animator>(walk).SetSpeed(p.speed);
    if (first) {
      // Hung on the root and not on the model, which keeps it out of the bob and sway.
      GameObject& bubble = AddMesh(world, m, "Bubble", PrimitiveMesh::Quad, palette::kBubble,
                                   Vec3(0, 2.05f, 0), Vec3(0.8f, 0.6f, 1), &root.GetTransform());
      bubble.GetComponent<engine::MeshRenderer>()->SetBillboard(engine::BillboardMode::FaceCamera);
      // Takes the place of the lit material from AddMesh, so the colour does not change with the
      // light.
      bubble.GetComponent<engine::MeshRenderer>()->SetMaterial(m.Get(palette::kBubble, false));
      GameObject& wish =
          AddMesh(world, m, "Wish", PrimitiveMesh::Quad, palette::kProductIceCream,
                  Vec3(0, 2.05f, -0.02f), Vec3(0.36f, 0.36f, 1), &root.GetTransform());
      wish.GetComponent<engine::MeshRenderer>()->SetBillboard(engine::BillboardMode::FaceCamera);
      wish.GetComponent<engine::MeshRenderer>()->SetMaterial(
          m.Get(palette::kProductIceCream, false));
      first = false;
    }
  }
}

// Anchors are fractions of the parent, and size is added to the span between them. With equal
// anchors it is the plain size; with stretched ones it is a margin, so 0 fills the parent and -8
// leaves 4 units free on each side.
engine::RectLayout& AddRect(engine::World& world, const char* name, Transform& parent,
                            Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& layout = object.AddComponent<engine::RectLayout>();
  layout.anchorMin = anchorMin;
  layout.anchorMax = anchorMax;
  layout.pivot = pivot;
  layout.anchoredPosition = position;
  layout.sizeDelta = size;
  return layout;
}

// The label stretches over its whole parent, so it follows when ScreenShape moves the parent and
// needs no layout of its own.
engine::Text& AddLabel(engine::World& world, const char* name, Transform& parent, std::string text,
                       float fontSize, Color color) {
  engine::RectLayout& layout =
      AddRect(world, name, parent, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto& label = layout.GetGameObject().AddComponent<engine::Text>();
  label.text = std::move(text);
  label.SetFontSize(fontSize);
  label.color = color.ToVec4();
  return label;
}

}  // namespace

WindowDemo BuildWindowDemo(engine::World& world) {
  // One cache for all three builders, so a colour used in several of them still has a single
  // material.
  Materials materials;
  WindowDemo demo;

  GameObject& cameraObject = world.CreateObject("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetMainTag(true);
  camera.SetFieldOfView(50.0f);
  cameraObject.GetTransform().SetLocalPosition(Vec3(0, 7.5f, -8.5f));
  cameraObject.GetTransform().LookAt(Vec3(0, 0.8f, 3.0f));

  BuildStreet(world, materials);
  Transform& coin = BuildStall(world, materials);
  BuildPeople(world, materials);

  // The UI, authored for a 1080 x 1920 phone; the canvas scales it to any window.
  GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  Transform& canvas = canvasObject.GetTransform();

  // Stretched across the top edge with the pivot on that edge, so the 240 units of height extend
  // downwards.
  engine::RectLayout& panel = AddRect(world, "TopPanel", canvas, Vec2(0, 1), Vec2(1, 1),
                                      Vec2(0.5f, 1), Vec2(0), Vec2(0, 240));
  // Opaque: the horizon runs behind the panel in a wide window.
  panel.GetGameObject().AddComponent<engine::Image>().color =
      palette::kUiPanelDark.WithAlpha(1.0f).ToVec4();
  engine::RectLayout& titleRect = AddRect(world, "Title", panel.GetTransform(), Vec2(0, 1),
                                          Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -20), Vec2(0, 90));
  auto& title = titleRect.GetGameObject().AddComponent<engine::Text>();
  title.text = "Curbside Kitchen";
  title.SetFontSize(72.0f);
  title.color = palette::kUiTextLight.ToVec4();

  // Fills 36 to 76 units above the panel's bottom, which leaves 8 units below the timer label that
  // starts at 84.
  engine::RectLayout& bar = AddRect(world, "OrderBar", panel.GetTransform(), Vec2(0.5f, 0),
                                    Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 36), Vec2(720, 40));
  bar.GetGameObject().AddComponent<engine::Image>().color = palette::kProgressBack.ToVec4();
  // The margin of -8 makes the fill 712 x 32 inside the 720 x 40 bar, so a 4 unit rim of the
  // background shows.
  engine::RectLayout& fillRect = AddRect(world, "OrderFill", bar.GetTransform(), Vec2(0), Vec2(1),
                                         Vec2(0.5f), Vec2(0), Vec2(-8, -8));
  auto& fill = fillRect.GetGameObject().AddComponent<engine::Image>();
  fill.color = palette::kProgressFill.ToVec4();
  // OrderBoard's fill amount shortens the bar along its width because of this setting.
  fill.fillMethod = engine::ImageFill::Horizontal;
  engine::RectLayout& timerRect = AddRect(world, "OrderLabel", panel.GetTransform(), Vec2(0.5f, 0),
                                          Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 84), Vec2(720, 50));
  auto& timerLabel = timerRect.GetGameObject().AddComponent<engine::Text>();
  // Shown until the timer first reports; it repeats kOrderSeconds as text and has to change with
  // it.
  timerLabel.text = "Next order in 4.0 s";
  timerLabel.SetFontSize(38.0f);
  timerLabel.color = palette::kUiAccent.ToVec4();
  panel.GetGameObject().AddComponent<OrderBoard>(fill, timerLabel);

  engine::RectLayout& scoreRect = AddRect(world, "ScorePanel", canvas, Vec2(0.5f, 0), Vec2(0.5f, 0),
                                          Vec2(0.5f, 0), Vec2(0, 340), Vec2(560, 110));
  scoreRect.GetGameObject().AddComponent<engine::Image>().color = palette::kUiPanel.ToVec4();
  auto& scoreShadow = scoreRect.GetGameObject().AddComponent<engine::Shadow>();
  scoreShadow.color = palette::kUiShadow.ToVec4();
  scoreShadow.offset = Vec2(6, -8);
  engine::Text& clickLabel =
      AddLabel(world, "ScoreLabel", scoreRect.GetTransform(), "Served: 0", 56.0f, palette::kUiText);

  // The pivot is in the centre, unlike the score panel's, so the bump in Serve grows the button
  // evenly on all sides.
  engine::RectLayout& buttonRect = AddRect(world, "ServeButton", canvas, Vec2(0.5f, 0),
                                           Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, 200), Vec2(560, 170));
  GameObject& buttonObject = buttonRect.GetGameObject();
  buttonObject.AddComponent<engine::Image>().color = palette::kUiButton.ToVec4();
  auto& buttonShadow = buttonObject.AddComponent<engine::Shadow>();
  buttonShadow.color = palette::kUiShadow.ToVec4();
  buttonShadow.offset = Vec2(6, -10);
  auto& button = buttonObject.AddComponent<engine::Button>();
  AddLabel(world, "ServeLabel", buttonRect.GetTransform(), "Serve!", 72.0f, palette::kUiTextLight);

  engine::ParticleSettings sparkleSettings;
  // With no start on its own, no looping and a rate of 0, the effect shows nothing until Serve
  // calls Play, which then releases the 24 particles of the burst.
  sparkleSettings.playOnAwake = false;
  sparkleSettings.looping = false;
  sparkleSettings.rate = 0.0f;
  sparkleSettings.burstCount = 24;
  sparkleSettings.duration = 0.1f;
  sparkleSettings.lifetime = 0.7f;
  sparkleSettings.lifetimeVariation = 0.4f;
  sparkleSettings.startSpeed = 2.2f;
  sparkleSettings.speedVariation = 0.5f;
  sparkleSettings.startSize = 0.16f;
  sparkleSettings.endSize = 0.04f;
  sparkleSettings.startColor = palette::kSparkle;
  sparkleSettings.endColor = palette::kCoinGold.WithAlpha(0.0f);
  sparkleSettings.gravity = Vec3(0, -3.0f, 0);
  sparkleSettings.shape = engine::EmitterShape::Sphere;
  sparkleSettings.radius = 0.1f;
  GameObject& sparkleObject = world.CreateObject("Sparkle");
  // Uses the coin's world position, since its local one is zero under CoinSpin. The sparkle has no
  // parent, so its local position is the same point.
  sparkleObject.GetTransform().SetLocalPosition(coin.Position());
  auto& sparkle = sparkleObject.AddComponent<engine::ParticleEffect>(sparkleSettings);
  sparkle.SetMaterial(materials.Get(Color::White(), false));

  // Added once the camera and both rects exist, because it takes references to them.
  canvasObject.AddComponent<ScreenShape>(camera, scoreRect, buttonRect);

  // Has to sit on the button's own object, because Serve scales the transform of the object it
  // belongs to.
  auto& counter = buttonObject.AddComponent<ServeCounter>(clickLabel, sparkle, coin);
  // The handler holds a Ref, so a click that comes after the counter is gone does nothing.
  button.AddClickHandler([ref = engine::Ref<ServeCounter>(counter)] {
    if (ServeCounter* c = ref.Get()) c->Serve();
  });

  demo.button = button;
  demo.clickLabel = clickLabel;
  demo.timerFill = fill;
  demo.timerLabel = timerLabel;
  return demo;
}

}  // namespace app
