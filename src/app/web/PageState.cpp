/*
 * Builds a JSON snapshot of the running game: clocks, progress, director, canvas and the UI now on
 * screen. DescribePage reads most values straight from the world's systems, the progress from the
 * StateManager singleton, the hidden flag and CSS positions from the backend, and the frame's
 * costs from the figures its caller measured. One pass over the UI elements fills both the texts
 * and the buttons, with CollectText gathering each button's label from its object tree. Keys come
 * out in the order they are set, since the JSON type is ordered.
 */
#include "app/web/PageState.h"

#include <string_view>

#include "content/UpgradeKind.h"
#include "engine/camera/Display.h"
#include "engine/render/MotionPreference.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/StateManager.h"
#include "platform/web/WebBackend.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"

namespace app::web {
namespace {

using Json = nlohmann::ordered_json;

// The labels under a button, in draw order, joined by spaces.
void CollectText(const engine::GameObject& object, std::string& out) {
  // Returning here leaves out the children too, so nothing below a switched-off object reaches the
  // label.
  if (!object.ActiveSelf()) return;
  if (const auto* text = object.GetComponent<engine::Text>(); text && !text->text.empty()) {
    // out is shared by the whole recursion, so the space goes between texts from different objects
    // as well: "Buy" and then "50" give "Buy 50", with no space in front.
    if (!out.empty()) out += ' ';
    out += text->text;
  }
  for (const engine::Transform* child : object.GetTransform().Children()) {
    CollectText(child->GetGameObject(), out);
  }
}

}  // namespace

std::string DescribePage(engine::World& world, const platform::web::WebBackend& backend,
                         const FrameFigures& figures) {
  const engine::Time& time = world.GetTime();
  Json page;
  page["frame"] = time.FrameCount();
  page["gameClock"] = time.Clock();
  page["realClock"] = time.RealClock();
  page["timeScale"] = time.TimeScale();
  // Without a StateManager the keys level, coins and upgrades are missing altogether, unlike
  // director below, which is then present as null. A reader has to allow for both.
  if (const flow::StateManager* store = flow::StateManager::Instance()) {
    page["level"] = store->GetLevel();
    page["coins"] = store->GetCoins();
    Json upgrades = Json::object();
    for (content::UpgradeKind kind : content::kUpgradeKinds) {
      upgrades[std::string(content::Info(kind).name)] = store->GetLevel(kind);
    }
    page["upgrades"] = upgrades;
  }
  if (const simulation::Coordinator* director =
          world.GetSystem<simulation::CurrentDirector>().Get()) {
    page["director"] = {{"speed", director->Speed()},
                        {"targetSpeed", director->TargetSpeed()},
                        {"paused", director->IsPaused()}};
  } else {
    page["director"] = nullptr;
  }
  page["hidden"] = backend.IsSuspended();
  page["reducedMotion"] = world.GetSystem<engine::MotionPreference>().Reduced();
  // Particles drawn now (smoke, bursts): what reduced motion holds back.
  size_t particles = 0;
  // Counted over a draw list collected here, from the world as it stands at this call; drawCalls
  // and workMs below are the caller's numbers instead.
  for (const auto& batch : engine::CollectDrawList(world).particles) particles += batch.particles.size();
  page["particles"] = particles;
  page["drawCalls"] = figures.drawCalls;
  page["workMs"] = figures.lastWorkMs;
  const engine::Display& display = world.GetSystem<engine::Display>();
  const engine::Vec2 pixels = display.Size();
  // Sizes come in device pixels, and dividing by the scale gives CSS pixels: 1600 pixels at a
  // scale of 2 are 800 CSS pixels wide.
  const float scale = display.DpiScale();
  page["canvas"] = {{"cssWidth", pixels.x / scale},
                    {"cssHeight", pixels.y / scale},
                    {"pixelWidth", pixels.x},
                    {"pixelHeight", pixels.y},
                    {"dpiScale", scale}};
  Json texts = Json::array();
  Json buttons = Json::array();
  world.GetSystem<engine::UiSystem>().ForEachElement([&](const engine::UiElement& element) {
    const engine::GameObject& object = *element.object;
    // Tested before the button check, so an element that has both a text and a button is reported
    // in both lists.
    if (const auto* text = object.GetComponent<engine::Text>(); text && !text->text.empty()) {
      texts.push_back(text->text);
    }
    const auto* button = object.GetComponent<engine::Button>();
    // Leaves only this element's callback; the walk goes on. A button that is active but can't be
    // clicked now stays in the list, with interactable false.
    if (button == nullptr || !button->IsActiveAndEnabled()) return;
    std::string label;
    CollectText(object, label);
    // The corner with the least x and the greatest y is the top left one once converted, as y runs
    // up in UI space and down on the page. Width and height then extend right and down from it.
    const engine::Vec2 css = backend.Input().ToCss(
        engine::Vec2(element.screenRect.min.x, element.screenRect.Max().y));
    buttons.push_back({{"name", object.Name()},
                       {"label", label},
                       {"x", css.x},
                       {"y", css.y},
                       {"width", element.screenRect.size.x / scale},
                       {"height", element.screenRect.size.y / scale},
                       {"interactable", button->CanClick()}});
  });
  page["texts"] = texts;
  page["buttons"] = buttons;
  return page.dump();
}

}  // namespace app::web
