/*
 * Builds the in-game UI tree in code and then drives it. Build creates the top bar, play area,
 * upgrade panel and popups, gathers references to them in an InGameScreenParts and hands that to
 * the screen component last. After that, values and visibility come in through the Update, Show
 * and Hide methods, which skip parts that no longer exist. Presses go the other way: the handlers
 * hold a Ref to the screen and reach the director through Buy, or the game flow through
 * GameControls. Prices, coins and refusals are passed in, not worked out here.
 */
#include "ui/InGameScreen.h"

#include <cstdio>
#include <string>

#include "content/Palette.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/GameControls.h"
#include "ui/InGameScreenLayout.h"
#include "ui/InGameWidgets.h"
#include "ui/UpgradeIcons.h"

namespace game_ui {

namespace {

using engine::Vec2;
using widgets::AddRect;
using widgets::AddShape;
namespace palette = content::palette;

// An unset or dead reference is skipped, so the Show and Hide methods built on this can be called
// at any time, and repeatedly.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* live = object.Get()) live->SetActive(value);
}

using content::UpgradeKind;

// How each kind's button looks: the object's name, its title and its icon.
struct ButtonLook {
  const char* name;
  const char* title;
  // A plain function pointer: it takes a free function or a lambda without captures, as the
  // fallback in LookOf does.
  void (*draw)(engine::Transform&);
};

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a look. The return after it covers such a value with an untitled button and an empty
// icon.
ButtonLook LookOf(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::Chef:
      return {"ChefUpgrade", "Chef", icons::DrawChef};
    case UpgradeKind::Machine:
      return {"MachineUpgrade", "Grill", icons::DrawGrill};
    case UpgradeKind::Income:
      return {"IncomeUpgrade", "Income", icons::DrawIncome};
    case UpgradeKind::Popularity:
      return {"PopularityUpgrade", "Boost", icons::DrawBoost};
    case UpgradeKind::Chef2:
      return {"Chef2Upgrade", "Merge Chefs", icons::DrawMergeChefs};
    case UpgradeKind::Machine2:
      return {"Machine2Upgrade", "Merge Grills", icons::DrawMergeGrills};
  }
  return {"Upgrade", "", [](engine::Transform&) {}};
}

void AddShadow(engine::GameObject& object, Vec2 offset) {
  auto& shadow = object.AddComponent<engine::Shadow>();
  shadow.color = palette::kUiShadow.ToVec4();
  shadow.offset = offset;
}

// A panel with a background colour; it catches fingers unless told otherwise.
engine::RectLayout& AddPanel(engine::Transform& parent, const std::string& name, Vec2 anchorMin,
                             Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                             engine::Color color, bool catchesInput = true) {
  // Catching input is the default because most backgrounds here should stop a finger from reaching
  // what lies behind; pure decoration passes false.
  engine::RectLayout& rect = AddRect(parent, name, anchorMin, anchorMax, pivot, position, size);
  auto& image = rect.GetGameObject().AddComponent<engine::Image>();
  image.color = color.ToVec4();
  image.catchesInput = catchesInput;
  return rect;
}

// A '>' whose tip is the centre of `parent`.
void AddChevron(engine::Transform& parent, engine::Color color) {
  // Each bar is 38 long, so at 45 degrees its half length reaches 19 * 0.707, about 13.4, along
  // both axes. The offset of 13 therefore brings the two inner ends together at the origin. Lower
  // has to stay the last child, since BuildUpgradeHint finds it that way.
  AddShape(parent, "Upper", Vec2(-13, 13), Vec2(38, 12), color, -45.0f);
  AddShape(parent, "Lower", Vec2(-13, -13), Vec2(38, 12), color, 45.0f);
}

// Returns the level label and hands the coin counter back through the parameter, because Build
// stores the two in different parts.
engine::Text& BuildTopBar(engine::Transform& root, engine::Ref<CoinCount>& coinCount) {
  engine::RectLayout& bar =
      AddPanel(root, "TopBar", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0),
               Vec2(0, InGameScreenLayout::kTopBarHeight), palette::kUiPanelDark);
  // The left edge is inset by 44 and the width cut by the same 44, so the right edge stays at 55%
  // of the bar, whatever its width.
  engine::RectLayout& levelRect = AddRect(bar.GetTransform(), "Level", Vec2(0), Vec2(0.55f, 1),
                                          Vec2(0, 0.5f), Vec2(44, 0), Vec2(-44, 0));
  engine::Text& level = widgets::AddLabel(levelRect.GetTransform(), "Label", "Level 1", 64.0f,
                                          palette::kUiTextLight, engine::TextAlignment::Left);

  engine::RectLayout& coins =
      AddPanel(bar.GetTransform(), "Coins", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(1, 0.5f),
               Vec2(-30, 0), Vec2(400, 108), palette::kCharcoal.WithAlpha(0.55f));
  engine::RectLayout& icon = AddRect(coins.GetTransform(), "CoinIcon", Vec2(0, 0.5f), Vec2(0, 0.5f),
                                     Vec2(0.5f), Vec2(60, 0), Vec2(80));
  widgets::AddCoin(icon.GetTransform(), "Coin", Vec2(0), 80.0f);
  // In the 400-wide box the number gets 280 units, from 110 to 390, clear of the coin, which ends
  // at 100.
  engine::RectLayout& countRect = AddRect(coins.GetTransform(), "Count", Vec2(0), Vec2(1),
                                          Vec2(0.5f), Vec2(50, 0), Vec2(-120, 0));
  engine::Text& count =
      widgets::AddLabel(countRect.GetTransform(), "Label", "0", 64.0f, palette::kUiTextLight);
  // The counter sits on the label's own object and writes to that label, so the two live and die
  // together.
  auto& counter = count.GetGameObject().AddComponent<CoinCount>();
  counter.coinText = count;
  coinCount = counter;
  return level;
}

// The boost countdown: a star, a bar that empties, and the seconds left.
void BuildCountdown(engine::Transform& playArea, InGameScreenParts& out) {
  engine::RectLayout& panel =
      AddPanel(playArea, "BoostCountdown", Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 24),
               Vec2(660, 110), palette::kUiPanelDark);
  AddShadow(panel.GetGameObject(), Vec2(5, -7));
  engine::RectLayout& star = AddRect(panel.GetTransform(), "Star", Vec2(0, 0.5f), Vec2(0, 0.5f),
                                     Vec2(0.5f), Vec2(60, 0), Vec2(70));
  icons::DrawStar(star.GetTransform(), palette::kCoinGold, 44.0f);
  // On the 660-wide panel the bar runs from 110 to 520, between the star (25 to 95) and the
  // seconds (530 to 640). A change to one of these widths needs the others checked.
  engine::RectLayout& back =
      AddPanel(panel.GetTransform(), "Bar", Vec2(0, 0.5f), Vec2(1, 0.5f), Vec2(0, 0.5f),
               Vec2(110, 0), Vec2(-250, 40), palette::kProgressBack, false);
  engine::RectLayout& fill = widgets::AddFill(back.GetTransform(), "Fill");
  auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
  fillImage.color = palette::kUiAccent.ToVec4();
  // The image is cut off along its width by the fill amount, which UpdatePopularityBoost sets; the
  // rect itself keeps its size.
  fillImage.fillMethod = engine::ImageFill::Horizontal;
  fillImage.catchesInput = false;
  engine::RectLayout& textRect = AddRect(panel.GetTransform(), "Seconds", Vec2(1, 0), Vec2(1, 1),
                                         Vec2(1, 0.5f), Vec2(-20, 0), Vec2(110, 0));
  engine::Text& seconds =
      widgets::AddLabel(textRect.GetTransform(), "Label", "0s", 52.0f, palette::kUiTextLight);
  out.popularityBoostCountdown = panel.GetGameObject();
  out.popularityBoostCountdownProgress = fillImage;
  out.popularityBoostCountdownText = seconds;
}

// A hand pointing up at the kitchen, with ripples round the fingertip and a line under it.
engine::GameObject& BuildTapHint(engine::Transform& playArea) {
  // A rect of no size: its centre is the spot being tapped, and every part below is placed
  // relative to that spot.
  engine::RectLayout& hint =
      AddRect(playArea, "TapTutorial", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0, 40), Vec2(0));
  engine::Transform& t = hint.GetTransform();
  // A target where the finger lands; opaque, since the octagon's parts overlap.
  widgets::AddDisc(t, "TargetOuter", Vec2(0, 0), 150.0f, palette::kUiTextLight);
  // Parts are added from back to front: the smaller disc after the larger one, then the finger
  // over both.
  widgets::AddDisc(t, "TargetInner", Vec2(0, 0), 100.0f, palette::kUiAccent);
  AddShape(t, "Finger", Vec2(0, -50), Vec2(32, 100), palette::kSkin);
  widgets::AddDisc(t, "Fingertip", Vec2(0, -2), 32.0f, palette::kSkin);
  AddShape(t, "Palm", Vec2(22, -130), Vec2(96, 90), palette::kSkin);
  AddShape(t, "Knuckles", Vec2(38, -88), Vec2(60, 26), palette::kSkin);
  AddShape(t, "Thumb", Vec2(-30, -124), Vec2(30, 66), palette::kSkin, 35.0f);
  AddShape(t, "Cuff", Vec2(24, -190), Vec2(104, 34), palette::kChefApron);
  engine::RectLayout& bubble =
      AddPanel(t, "Bubble", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0, -270), Vec2(620, 100),
               palette::kUiPanelDark, false);
  widgets::AddLabel(bubble.GetTransform(), "Label", "Tap to cook faster!", 52.0f,
                    palette::kUiTextLight);
  return hint.GetGameObject();
}

// A frame round the boost button and an arrow from a bubble; the layout places the parts.
engine::GameObject& BuildUpgradeHint(engine::Transform& panel, InGameScreenLayout& layout) {
  engine::RectLayout& hint = widgets::AddFill(panel, "UpgradeTutorial");
  engine::Transform& t = hint.GetTransform();
  const engine::Color accent = palette::kUiAccent;
  // The frame is four thin strips rather than one image, which leaves the button inside it
  // visible. The strips take no input, so the button being pointed at can still be pressed.
  engine::RectLayout& frame = widgets::AddFill(t, "Frame");
  const float w = 10.0f;
  AddPanel(frame.GetTransform(), "Top", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0), Vec2(0, w),
           accent, false);
  AddPanel(frame.GetTransform(), "Bottom", Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0),
           Vec2(0, w), accent, false);
  AddPanel(frame.GetTransform(), "Left", Vec2(0, 0), Vec2(0, 1), Vec2(0, 0.5f), Vec2(0), Vec2(w, 0),
           accent, false);
  AddPanel(frame.GetTransform(), "Right", Vec2(1, 0), Vec2(1, 1), Vec2(1, 0.5f), Vec2(0),
           Vec2(w, 0), accent, false);
  engine::RectLayout& up =
      AddPanel(t, "ShaftUp", Vec2(0), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(12), accent, false);
  engine::RectLayout& across =
      AddPanel(t, "ShaftAcross", Vec2(0), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(12), accent, false);
  engine::RectLayout& head = AddRect(t, "Head", Vec2(0), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(0));
  AddChevron(head.GetTransform(), accent);
  // The layout turns the '>' into a 'v' upright by moving this arm.
  layout.hintHeadLower =
      head.GetTransform().Children().back()->GetGameObject().GetComponent<engine::RectLayout>();
  engine::RectLayout& bubble =
      AddPanel(t, "Bubble", Vec2(0), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(420, 96), accent, false);
  AddShadow(bubble.GetGameObject(), Vec2(4, -6));
  widgets::AddLabel(bubble.GetTransform(), "Label", "Buy a boost!", 52.0f, palette::kUiTextLight);
  // The layout component keeps these references and moves the parts when the screen's shape
  // changes, so a part left out here would stay where it was built.
  layout.hintFrame = frame;
  layout.hintShaftUp = up;
  layout.hintShaftAcross = across;
  layout.hintHead = head;
  layout.hintBubble = bubble;
  return hint.GetGameObject();
}

// A modal card over a dimmed screen, with an "OK" button; returns the popup's root.
engine::GameObject& BuildPopup(engine::Transform& root, const std::string& name,
                               const std::string& title, const std::string& line,
                               const std::function<void(engine::Transform&)>& drawIcon,
                               engine::Ref<engine::Button>& close) {
  // The dim layer takes every finger, so nothing under it (the kitchen, the buttons it dims)
  // is tapped through the popup; a tap on it (beside the card) closes the popup, as OK does.
  engine::RectLayout& popup = AddPanel(root, name, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0),
                                       palette::kCharcoal.WithAlpha(0.55f));
  // The handler holds a Ref to the popup, not a plain reference, so a late call after the popup is
  // destroyed does nothing.
  popup.GetGameObject().AddComponent<engine::Button>().AddClickHandler(
      [self = engine::Ref<engine::GameObject>(&popup.GetGameObject())] {
        if (engine::GameObject* object = self.Get()) object->SetActive(false);
      });
  engine::RectLayout& card = AddPanel(popup.GetTransform(), "Card", Vec2(0.5f), Vec2(0.5f),
                                      Vec2(0.5f), Vec2(0), Vec2(820, 760), palette::kUiPanel);
  AddShadow(card.GetGameObject(), Vec2(8, -12));
  engine::Transform& c = card.GetTransform();
  engine::RectLayout& titleRect =
      AddRect(c, "Title", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -40), Vec2(-40, 90));
  widgets::AddLabel(titleRect.GetTransform(), "Label", title, 72.0f, palette::kUiText);
  engine::RectLayout& icon =
      AddRect(c, "Icon", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -270), Vec2(100));
  // Icons are drawn for a box of 100 units; the scale shows them at 220 without changing the
  // drawing code.
  icon.GetTransform().SetLocalScale(engine::Vec3(2.2f, 2.2f, 1.0f));
  drawIcon(icon.GetTransform());
  engine::RectLayout& lineRect =
      AddRect(c, "Line", Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 190), Vec2(-40, 120));
  widgets::AddLabel(lineRect.GetTransform(), "Label", line, 44.0f, palette::kUiText);
  engine::RectLayout& ok = AddPanel(c, "Close", Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f, 0),
                                    Vec2(0, 40), Vec2(340, 120), palette::kUiButton);
  AddShadow(ok.GetGameObject(), Vec2(5, -7));
  // Only handed back here, with no handler yet: the screen that closes the popup does not exist
  // until the end of Build, which binds it then.
  close = ok.GetGameObject().AddComponent<engine::Button>();
  widgets::AddLabel(ok.GetTransform(), "Label", "OK", 64.0f, palette::kUiTextLight);
  return popup.GetGameObject();
}

// The disc fills the 100-unit icon box and is added first, so that the hat lies on top of it.
void DrawNewChef(engine::Transform& box) {
  widgets::AddDisc(box, "Backdrop", Vec2(0), 100.0f, palette::kChefLevel2Apron);
  icons::DrawChefHat(box, palette::kChefLevel2, 1.0f);
}

void DrawNewGrill(engine::Transform& box) {
  widgets::AddDisc(box, "Backdrop", Vec2(0), 100.0f, palette::kMachineLevel2);
  icons::DrawGrillBody(box, palette::kMachineDark, 1.0f);
}

// Runs a screen handler while the screen still exists.
template <void (InGameScreen::*Handler)()>
void Bind(engine::Button* button, InGameScreen& screen) {
  // A button that is missing is left unbound. The method is a template argument, so the handler
  // has to carry nothing but the Ref to the screen.
  if (button == nullptr) return;
  button->AddClickHandler([target = engine::Ref<InGameScreen>(screen)] {
    if (InGameScreen* live = target.Get()) (live->*Handler)();
  });
}

}  // namespace

InGameScreen& InGameScreen::Build(engine::Transform& canvas) {
  engine::RectLayout& rootRect = widgets::AddFill(canvas, "InGameScreen");
  engine::GameObject& root = rootRect.GetGameObject();
  engine::Transform& t = rootRect.GetTransform();
  // Added first because the parts built below register themselves with it; Apply can place them
  // only once they are all known.
  auto& shape = root.AddComponent<InGameScreenLayout>();

  engine::RectLayout& playArea = widgets::AddFill(t, "PlayArea");
  shape.playArea = playArea;
  InGameScreenParts parts;
  BuildCountdown(playArea.GetTransform(), parts);
  parts.tapTutorial = BuildTapHint(playArea.GetTransform());

  engine::RectLayout& panel = widgets::AddFill(t, "UpgradePanel");
  shape.upgradePanel = panel;
  // The kinds' order is the reading order upright: the shape component places the cells.
  for (UpgradeKind kind : content::kUpgradeKinds) {
    const ButtonLook look = LookOf(kind);
    UpgradeButton& button =
        UpgradeButton::Build(panel.GetTransform(), look.name, look.title, look.draw);
    // The button is stored by kind, and its rect goes into the slot numbered by the kind's enum
    // value. The cells array therefore needs a slot for every value in kUpgradeKinds.
    parts.upgradeButtons[kind] = button;
    shape.cells[static_cast<size_t>(kind)] =
        button.GetGameObject().GetComponent<engine::RectLayout>();
  }
  // Added to the panel after the buttons, so that the frame and arrow are drawn over them.
  parts.upgradeTutorial = BuildUpgradeHint(panel.GetTransform(), shape);

  parts.levelText = BuildTopBar(t, parts.coinCountScript);
  {
    // Hangs directly below the top bar: anchored to the top edge and moved down by the bar's
    // height. It takes no input, so it does not block what it covers.
    engine::RectLayout& notice =
        AddPanel(t, "SaveNotice", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1),
                 Vec2(0, -InGameScreenLayout::kTopBarHeight), Vec2(0, 64),
                 palette::kUiPanelDark, false);
    widgets::AddLabel(notice.GetTransform(), "Label", "Progress is not being saved: retrying",
                      34.0f, palette::kUiTextLight);
    parts.saveNotice = &notice.GetGameObject();
  }

  {
    // At the top of the play area, below the corner buttons, where it covers the least kitchen.
    engine::RectLayout& next =
        AddPanel(playArea.GetTransform(), "NextLevel", Vec2(0.5f, 1), Vec2(0.5f, 1),
                 Vec2(0.5f, 1), Vec2(0, -170), Vec2(560, 130), palette::kUiAccent);
    AddShadow(next.GetGameObject(), Vec2(5, -7));
    // Narrower than the button and shifted left, to leave room for the arrow, whose tip is 60
    // units in from the right edge.
    engine::RectLayout& caption = AddRect(next.GetTransform(), "Caption", Vec2(0), Vec2(1),
                                          Vec2(0.5f), Vec2(-30, 0), Vec2(-90, 0));
    widgets::AddLabel(caption.GetTransform(), "Label", "Next level", 64.0f,
                      palette::kUiTextLight);
    engine::RectLayout& arrow = AddRect(next.GetTransform(), "Arrow", Vec2(1, 0.5f),
                                        Vec2(1, 0.5f), Vec2(0.5f), Vec2(-60, 0), Vec2(0));
    AddChevron(arrow.GetTransform(), palette::kUiTextLight);
    parts.nextLevelButton = next.GetGameObject().AddComponent<engine::Button>();
  }

  // The popups come after everything else under the root, so their dim layer also covers the top
  // bar and the upgrade panel.
  parts.newChefPopup =
      BuildPopup(t, "NewChefPopup", "New head chef!", "One of your chefs\nnow cooks much faster.",
                 DrawNewChef, parts.newChefPopupClose);
  parts.newMachinePopup = BuildPopup(t, "NewMachinePopup", "New super grill!",
                                     "One of your grills\nnow cooks much faster.", DrawNewGrill,
                                     parts.newMachinePopupClose);
  parts.layout = shape;
  // Places the cells and the hint for the current shape straight away; it has to follow the loops
  // and builders that fill in the layout's references.
  shape.Apply(shape.IsWide());

  // Last, so that its Awake (which hides the screen) finds the whole tree.
  auto& screen = root.AddComponent<InGameScreen>(std::move(parts));
  for (UpgradeKind kind : content::kUpgradeKinds) {
    // Button(kind) is used without a null check because the loop above has just built a button for
    // every kind in the same list.
    engine::Button* pressable = screen.Button(kind)->button.Get();
    if (pressable == nullptr) continue;
    // The kind is captured by value, so each button buys its own kind although all share one
    // handler body.
    pressable->AddClickHandler([target = engine::Ref<InGameScreen>(screen), kind] {
      if (InGameScreen* live = target.Get()) live->Buy(kind);
    });
    // A press refused by the button itself cues the same sound as a purchase refused by the
    // director in Buy, so the player hears no difference.
    pressable->onRefusedClick = [&world = screen.GetWorld()] {
      world.GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::Refused);
    };
  }
  // Bound only now because the handlers need a screen to refer to. The OK buttons go through the
  // screen's Hide methods, while a tap on the dim layer switches the popup off directly.
  Bind<&InGameScreen::HideNewChefPopup>(screen.newChefPopupClose.Get(), screen);
  Bind<&InGameScreen::NextLevel>(screen.nextLevelButton.Get(), screen);
  Bind<&InGameScreen::HideNewMachinePopup>(screen.newMachinePopupClose.Get(), screen);
  return screen;
}

void InGameScreen::ShowSaveNotice(bool failing) {
  if (engine::GameObject* notice = saveNotice.Get()) notice->SetActive(failing);
}

// Looks at each popup's own flag, so a popup left open still counts as shown while the whole
// screen is hidden.
bool InGameScreen::IsPopupShown() const {
  for (const engine::Ref<engine::GameObject>* popup : {&newChefPopup, &newMachinePopup}) {
    if (const engine::GameObject* live = popup->Get(); live != nullptr && live->ActiveSelf())
      return true;
  }
  return false;
}

bool InGameScreen::IsSaveNoticeShown() const {
  const engine::GameObject* notice = saveNotice.Get();
  return notice != nullptr && notice->ActiveSelf();
}

void InGameScreen::ShowNextLevelButton(bool shown) {
  if (engine::Button* button = nextLevelButton.Get()) button->GetGameObject().SetActive(shown);
}

bool InGameScreen::IsNextLevelButtonShown() const {
  const engine::Button* button = nextLevelButton.Get();
  // Unlike the popup check, this also asks the parents: with the screen or the play area hidden,
  // the button counts as not shown.
  return button != nullptr && button->GetGameObject().ActiveInHierarchy();
}

// Build leaves these parts active, and this switches them off through the references it was given.
// That is why the component has to be added with its parts already filled in.
void InGameScreen::Awake() {
  ShowSaveNotice(false);
  ShowNextLevelButton(false);
  Hide();
  HideTapTutorial();
  HideUpgradeTutorial();
  HideNewChefPopup();
  HideNewMachinePopup();
}

// The index counts from zero, so index 0 reads "Level 1". It is widened to 64 bits before adding
// 1, which keeps the largest int from overflowing.
void InGameScreen::Setup(int levelIndex, int32_t totalCoins) {
  if (CoinCount* coins = coinCountScript.Get()) coins->Setup(totalCoins);
  if (engine::Text* label = levelText.Get())
    label->text = "Level " + std::to_string(static_cast<int64_t>(levelIndex) + 1);
}

void InGameScreen::UpdateCoinCount(int32_t coins) {
  // Uses the counter's Setup rather than its running count, so the number jumps to the new value
  // and a count under way stops.
  if (CoinCount* counter = coinCountScript.Get()) counter->Setup(coins);
}

// This overload passes on why a purchase is refused, together with the kind's own shortfall entry
// from the content table, so the button can tell a missing rule from other refusals. The overload
// below knows only whether the button is active.
void InGameScreen::UpdateUpgradeButton(UpgradeKind kind, int32_t currentLevel, int32_t nextPrice,
                                       content::PurchaseRefusal refusal) {
  if (UpgradeButton* button = Button(kind)) {
    button->UpdateButton(currentLevel, nextPrice, refusal, content::Info(kind).ruleShortfall);
  }
}

void InGameScreen::UpdateUpgradeButton(UpgradeKind kind, int32_t currentLevel, int32_t nextPrice,
                                       bool active) {
  if (UpgradeButton* button = Button(kind)) button->UpdateButton(currentLevel, nextPrice, active);
}

// This and the other methods named after one kind only fix the kind and forward, so a change to
// how buttons update belongs in UpdateUpgradeButton.
void InGameScreen::UpdateChefUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active) {
  UpdateUpgradeButton(UpgradeKind::Chef, currentLevel, nextPrice, active);
}

void InGameScreen::UpdateMachineUpgradeButton(int32_t currentLevel, int32_t nextPrice,
                                              bool active) {
  UpdateUpgradeButton(UpgradeKind::Machine, currentLevel, nextPrice, active);
}

void InGameScreen::UpdatePopularityUpgradeButton(int32_t currentLevel, int32_t nextPrice,
                                                 bool active) {
  UpdateUpgradeButton(UpgradeKind::Popularity, currentLevel, nextPrice, active);
}

void InGameScreen::ShowPopularityBoost() { SetActive(popularityBoostCountdown, true); }

void InGameScreen::HidePopularityBoost() { SetActive(popularityBoostCountdown, false); }

// The bar shows the share of time left and the label the seconds left: a duration of 10 with 4
// elapsed gives a fill of 0.6 and "6s".
void InGameScreen::UpdatePopularityBoost(float duration, float elapsed) {
  // A boost of no length has nothing left: an empty bar rather than 0 / 0.
  const float fill = duration > 0.0f ? 1.0f - elapsed / duration : 0.0f;
  if (engine::Image* bar = popularityBoostCountdownProgress.Get()) bar->SetFillAmount(fill);
  // The director's last step may pass the end by a fraction of a frame: never "-0s".
  float left = duration - elapsed;
  // Written as a negated comparison so that a NaN, which compares false with everything, also
  // becomes 0.
  if (!(left > 0.0f)) left = 0.0f;
  char seconds[32];
  // Rounds to the nearest whole second rather than up: 6.6 reads "7s", and the last 0.4 seconds
  // already read "0s".
  std::snprintf(seconds, sizeof seconds, "%.0fs", static_cast<double>(left));
  if (engine::Text* label = popularityBoostCountdownText.Get()) label->text = seconds;
}

void InGameScreen::UpdateChef2UpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active) {
  UpdateUpgradeButton(UpgradeKind::Chef2, currentLevel, nextPrice, active);
}

void InGameScreen::UpdateMachine2UpgradeButton(int32_t currentLevel, int32_t nextPrice,
                                               bool active) {
  UpdateUpgradeButton(UpgradeKind::Machine2, currentLevel, nextPrice, active);
}

void InGameScreen::UpdateIncomeUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active) {
  UpdateUpgradeButton(UpgradeKind::Income, currentLevel, nextPrice, active);
}

// These switch only the part itself. Inside a hidden screen, a part set active appears once the
// screen does.
void InGameScreen::ShowTapTutorial() { SetActive(tapTutorial, true); }
void InGameScreen::HideTapTutorial() { SetActive(tapTutorial, false); }
void InGameScreen::ShowUpgradeTutorial() { SetActive(upgradeTutorial, true); }
void InGameScreen::HideUpgradeTutorial() { SetActive(upgradeTutorial, false); }
void InGameScreen::ShowNewMachinePopup() { SetActive(newMachinePopup, true); }
void InGameScreen::HideNewMachinePopup() { SetActive(newMachinePopup, false); }
void InGameScreen::ShowNewChefPopup() { SetActive(newChefPopup, true); }
void InGameScreen::HideNewChefPopup() { SetActive(newChefPopup, false); }

// These three pass the request to the game flow, which may have no handler set; then nothing
// happens. NextLevel asks for the offer that comes before the next level, not for the level
// itself.
void InGameScreen::RestartLevel() { GetWorld().GetSystem<GameControls>().RestartLevel(); }
void InGameScreen::RestartGame() { GetWorld().GetSystem<GameControls>().StartGame(); }
void InGameScreen::NextLevel() { GetWorld().GetSystem<GameControls>().OfferNextLevel(); }

// The one way from a press to a purchase. With no current director the press is dropped without a
// sound; a refusal by the director cues one. Nothing on the screen changes here: new prices and
// coins arrive through the Update methods.
void InGameScreen::Buy(UpgradeKind kind) {
  simulation::Coordinator* director = GetWorld().GetSystem<simulation::CurrentDirector>().Get();
  // The director checks the coins and rules again; the button's flag is only what it shows.
  if (director != nullptr && !director->Buy(kind)) {
    GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::Refused);
  }
}

// Named entry points for the six kinds. They share Buy, so they get the same checks and the same
// refusal sound as a pressed button. The merges are the kinds Chef2 and Machine2.
void InGameScreen::UpgradeChef() { Buy(UpgradeKind::Chef); }
void InGameScreen::UpgradeMachine() { Buy(UpgradeKind::Machine); }
void InGameScreen::UpgradeIncome() { Buy(UpgradeKind::Income); }
void InGameScreen::UpgradePopularity() { Buy(UpgradeKind::Popularity); }
void InGameScreen::MergeChefs() { Buy(UpgradeKind::Chef2); }
void InGameScreen::MergeMachines() { Buy(UpgradeKind::Machine2); }

// Returns a copy of the text on display, or an empty string once the label is gone.
std::string InGameScreen::LevelLabel() const {
  const engine::Text* label = levelText.Get();
  return label != nullptr ? label->text : std::string();
}

std::string InGameScreen::CoinLabel() const {
  // Goes through the counter to the label it writes, so the result is the formatted text the
  // player sees, not the raw coin number.
  const CoinCount* coins = coinCountScript.Get();
  const engine::Text* label = coins != nullptr ? coins->coinText.Get() : nullptr;
  return label != nullptr ? label->text : std::string();
}

}  // namespace game_ui
