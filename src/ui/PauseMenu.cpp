/*
 * Builds the pause menu, its settings and reset confirmation panels and the two corner buttons,
 * and runs them. ShowPanel is the one way in: it pauses the game if the menu was closed, leaves a
 * single panel active and calls Refresh, which copies GameSettings into the captions, sliders and
 * rows. Resume is the way out and undoes the pause. Handlers change GameSettings first and then
 * refresh, so the widgets hold no state of their own. Two components work beside the menu each
 * frame: FitInParent scales the panels to the window, and MenuCorner shows or hides the corner
 * buttons.
 */
#include "ui/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "content/Palette.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"
#include "ui/InGameScreen.h"
#include "ui/InGameScreenLayout.h"
#include "ui/InGameWidgets.h"
#include "ui/ScreenLayout.h"

namespace game_ui {

namespace palette = content::palette;
using engine::Vec2;

namespace {

// Rows are 190 units apart (see RowBottom), so a height of 150 leaves a gap of 40 between buttons.
// MoveToRow and AddSlider take their vertical centre from this height too.
constexpr Vec2 kButtonSize(700, 150);
constexpr float kCornerSize = 120.0f;

// A panel as tall as its rows and title need.
engine::GameObject& AddPanel(engine::Transform& parent, const std::string& name,
                             float height = 1300.0f) {
  // Centred in the parent. The height is fixed here, and FitInParent later scales the whole panel
  // when the window is too small for it.
  engine::RectLayout& panel =
      layout::AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(860, height));
  panel.GetGameObject().AddComponent<engine::Image>().color = palette::kUiPanel.ToVec4();
  panel.GetGameObject().AddComponent<FitInParent>();
  auto& shadow = panel.GetGameObject().AddComponent<engine::Shadow>();
  shadow.color = palette::kUiShadow.ToVec4();
  shadow.offset = Vec2(8, -12);
  return panel.GetGameObject();
}

void AddTitle(engine::Transform& panel, const std::string& text) {
  engine::RectLayout& rect = layout::AddRect(panel, "Title", Vec2(0.5f, 1), Vec2(0.5f, 1),
                                             Vec2(0, -50), Vec2(800, 140));
  layout::AddLabel(rect.GetTransform(), "Text", text, 96.0f, palette::kUiText);
}

// Bottom edge of a row above the panel's bottom, counting up from 0: rows 0, 1 and 2 start at 60,
// 250 and 440. Called with the number of rows, it gives the height they take up, the gap above the
// top one included.
float RowBottom(int row) { return 60.0f + 190.0f * static_cast<float>(row); }

// A button in a panel's column, `row` rows from the bottom.
engine::Button& AddRow(engine::Transform& panel, const std::string& name,
                       const std::string& caption, int row,
                       engine::Color color = palette::kUiButton) {
  return layout::AddBigButton(panel, name, caption, RowBottom(row), kButtonSize, color);
}

// Above the top row: the title.
constexpr float kTitleRoom = 230.0f;

// A volume slider in a row: a bar filled to the level with its label on it, between a - and
// a + button, together as wide as a row's button.
PauseMenu::Slider AddSlider(engine::Transform& panel, const std::string& name, int row) {
  // As wide as the rows are tall: 44 CSS px and more on a phone 320 px wide.
  constexpr float kStepWidth = 150.0f;
  // Space between the bar and each step button. The bar gets what is left of a row: 700 - 2 * (150
  // + 12) = 376 units.
  constexpr float kGap = 12.0f;
  const float barWidth = kButtonSize.x - 2.0f * (kStepWidth + kGap);
  // The bar and its buttons are placed by their centres, so half the height is added to the row's
  // bottom edge; row 0 gives 60 + 75 = 135.
  const float middle = RowBottom(row) + kButtonSize.y * 0.5f;
  PauseMenu::Slider slider;
  engine::RectLayout& bar = layout::AddRect(panel, name, Vec2(0.5f, 0), Vec2(0.5f),
                                            Vec2(0, middle), Vec2(barWidth, kButtonSize.y));
  bar.GetGameObject().AddComponent<engine::Image>().color = palette::kUiPanelDark.ToVec4();
  // Created before the label, so the label is drawn over it. It spans the whole bar, and Refresh
  // shows only the part up to the level through SetFillAmount, which needs the horizontal fill
  // method set below.
  engine::RectLayout& fill = layout::AddFill(bar.GetTransform(), "Fill");
  auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
  fillImage.color = palette::kUiButton.ToVec4();
  fillImage.fillMethod = engine::ImageFill::Horizontal;
  slider.fill = &fillImage;
  engine::RectLayout& caption = layout::AddFill(bar.GetTransform(), "Label");
  // Empty until the first Refresh writes the name and the percentage.
  slider.label = &layout::AddLabel(caption.GetTransform(), "Text", "", 52.0f, palette::kUiTextLight);
  // Distance from the bar's centre to a step button's centre: 188 + 12 + 75 = 275. The button's
  // outer edge is then at 350, half of a row's 700, so sliders and buttons line up.
  const float side = barWidth * 0.5f + kGap + kStepWidth * 0.5f;
  // Both buttons differ only in side, sign and the field they are stored in. The sign of x also
  // picks the object's name, such as "MusicVolumeDown".
  for (const auto& [button, x, text] :
       {std::tuple{&slider.down, -side, "-"}, std::tuple{&slider.up, side, "+"}}) {
    engine::RectLayout& rect =
        layout::AddRect(panel, name + (x < 0 ? "Down" : "Up"), Vec2(0.5f, 0), Vec2(0.5f),
                        Vec2(x, middle), Vec2(kStepWidth, kButtonSize.y));
    rect.GetGameObject().AddComponent<engine::Image>().color = palette::kUiButton.ToVec4();
    layout::AddLabel(rect.GetTransform(), "Caption", text, 72.0f, palette::kUiTextLight);
    *button = &rect.GetGameObject().AddComponent<engine::Button>();
  }
  return slider;
}

// Has to place a button just as AddRow did at build time: y is the button's centre, so row 1 gives
// 250 + 75 = 325. A missing button or layout is skipped.
void MoveToRow(engine::Button* button, int row) {
  if (button == nullptr) return;
  if (auto* rect = button->GetGameObject().GetComponent<engine::RectLayout>()) {
    rect->anchoredPosition.y = RowBottom(row) + kButtonSize.y * 0.5f;
  }
}

// A square corner button under the top bar, its icon drawn by `draw` in a 100-unit box.
engine::Button& AddCorner(engine::Transform& parent, const std::string& name, float x,
                          void (*draw)(engine::Transform&)) {
  // Anchored to the parent's top left corner, so x counts from the left edge, and y goes down past
  // the top bar plus a gap of 24.
  engine::RectLayout& rect =
      layout::AddRect(parent, name, Vec2(0, 1), Vec2(0, 1),
                      Vec2(x, -InGameScreenLayout::kTopBarHeight - 24.0f), Vec2(kCornerSize));
  rect.GetGameObject().AddComponent<engine::Image>().color = palette::kUiPanelDark.ToVec4();
  engine::RectLayout& icon = layout::AddRect(rect.GetTransform(), "Icon", Vec2(0.5f), Vec2(0.5f),
                                             Vec2(0), Vec2(100));
  draw(icon.GetTransform());
  return rect.GetGameObject().AddComponent<engine::Button>();
}

void DrawPause(engine::Transform& box) {
  widgets::AddShape(box, "BarLeft", Vec2(-15, 0), Vec2(16, 56), palette::kUiTextLight);
  widgets::AddShape(box, "BarRight", Vec2(15, 0), Vec2(16, 56), palette::kUiTextLight);
}

// A cog: four crossed bars make eight teeth round a disc with a hole.
void DrawGear(engine::Transform& box) {
  // Stops at 135 because a bar turned by 180 degrees would cover the first one again.
  for (float degrees : {0.0f, 45.0f, 90.0f, 135.0f}) {
    widgets::AddShape(box, "Tooth", Vec2(0), Vec2(14, 70), palette::kUiTextLight, degrees);
  }
  widgets::AddDisc(box, "Wheel", Vec2(0), 52.0f, palette::kUiTextLight);
  // Drawn last and in the corner button's own background colour, so the disc looks cut through.
  // The two colours have to change together.
  widgets::AddDisc(box, "Hole", Vec2(0), 20.0f, palette::kUiPanelDark);
}

// Handler is a template argument, so the click handler has to carry only the Ref. The menu is
// looked up on each click, and nothing is called if the lookup gives null.
template <void (PauseMenu::*Handler)()>
void Bind(engine::Button& button, PauseMenu& menu) {
  button.AddClickHandler([target = engine::Ref<PauseMenu>(menu)] {
    if (PauseMenu* live = target.Get()) (live->*Handler)();
  });
}

const char* SettingName(Setting setting) {
  switch (setting) {
    case Setting::Music:
      return "Music";
    case Setting::SoundEffects:
      return "Sound effects";
    case Setting::Vibration:
      return "Vibration";
    case Setting::ReducedMotion:
      return "Reduced motion";
  }
  // Reached only by a value outside the enum; its caption would then start with the colon.
  return "";
}

const char* VolumeName(Volume volume) {
  return volume == Volume::Music ? "Music" : "Effects";
}

}  // namespace

// The panels are built first, then the component is added and given references to their parts,
// then the clicks are bound. The corner buttons come last and sit on the canvas rather than under
// the menu's root, since they have to show while the menu is hidden.
PauseMenu& PauseMenu::Build(engine::Transform& canvas, InGameScreen& inGame,
                            std::initializer_list<engine::GameObject*> covers) {
  engine::GameObject& root = layout::AddScreenRoot(canvas, "PauseMenu");
  // The game behind is dimmed and takes no taps while the menu is up.
  root.AddComponent<engine::Image>().color = palette::kUiPanelDark.WithAlpha(0.6f).ToVec4();
  engine::Transform& screen = root.GetTransform();

  // 860 is what three rows need by the same sum as the settings panel: RowBottom(3) + kTitleRoom =
  // 630 + 230.
  engine::GameObject& menu = AddPanel(screen, "Menu", 860.0f);
  AddTitle(menu.GetTransform(), "Paused");
  engine::Button& quit = AddRow(menu.GetTransform(), "Quit", "Quit", 0, palette::kUiPanelDark);
  engine::Button& settings = AddRow(menu.GetTransform(), "Settings", "Settings", 1);
  engine::Button& resume = AddRow(menu.GetTransform(), "Resume", "Resume", 2, palette::kUiAccent);

  // The settings' rows, top first; the panel is as tall as they are.
  PauseMenu::Slider musicVolume;
  PauseMenu::Slider effectsVolume;
  engine::Button* music = nullptr;
  engine::Button* effects = nullptr;
  engine::Button* vibration = nullptr;
  engine::Button* motion = nullptr;
  engine::Button* reset = nullptr;
  engine::Button* back = nullptr;
  // Each entry builds its row and stores the result in a local above through a reference capture.
  // The list order is the order on screen, so a setting is added or moved here without
  // renumbering. The toggles get empty captions, which Refresh fills in.
  const std::vector<std::function<void(engine::Transform&, int)>> rows = {
      [&](engine::Transform& p, int row) { music = &AddRow(p, "Music", "", row); },
      [&](engine::Transform& p, int row) { musicVolume = AddSlider(p, "MusicVolume", row); },
      [&](engine::Transform& p, int row) { effects = &AddRow(p, "SoundEffects", "", row); },
      [&](engine::Transform& p, int row) { effectsVolume = AddSlider(p, "EffectsVolume", row); },
      [&](engine::Transform& p, int row) { vibration = &AddRow(p, "Vibration", "", row); },
      [&](engine::Transform& p, int row) { motion = &AddRow(p, "ReducedMotion", "", row); },
      [&](engine::Transform& p, int row) {
        reset = &AddRow(p, "Reset", "Reset progress", row, palette::kUiPanelDark);
      },
      [&](engine::Transform& p, int row) { back = &AddRow(p, "Back", "Back", row, palette::kUiAccent); },
  };
  const int rowCount = static_cast<int>(rows.size());
  // With the eight rows listed above this is 1580 + 230 = 1810 units, taller than many windows;
  // FitInParent makes up for that.
  engine::GameObject& settingsPanel =
      AddPanel(screen, "SettingsPanel", RowBottom(rowCount) + kTitleRoom);
  AddTitle(settingsPanel.GetTransform(), "Settings");
  engine::Transform& s = settingsPanel.GetTransform();
  // Rows count from the bottom while the list starts at the top, so the number is turned round: of
  // eight entries the first gets row 7 and Back gets row 0. This loop has to run before the button
  // pointers are used below, as they are null until then.
  for (int i = 0; i < rowCount; ++i) rows[static_cast<size_t>(i)](s, rowCount - 1 - i);
  // Fits in the strip under the bottom row: it spans 8 to 58 units, and row 0 starts at 60.
  engine::RectLayout& versionRect =
      layout::AddRect(s, "Version", Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 8), Vec2(800, 50));
  engine::Text& version =
      layout::AddLabel(versionRect.GetTransform(), "Text", "", 36.0f, palette::kUiText);

  engine::GameObject& confirm = AddPanel(screen, "ConfirmReset");
  AddTitle(confirm.GetTransform(), "Start anew?");
  engine::RectLayout& warnRect = layout::AddRect(confirm.GetTransform(), "Warning", Vec2(0.5f),
                                                 Vec2(0.5f), Vec2(0, 200), Vec2(800, 200));
  layout::AddLabel(warnRect.GetTransform(), "Text", "All coins and upgrades\nwill be lost.",
                   56.0f, palette::kUiText);
  // The harmless choice takes the bottom row and the accent colour, and the one that wipes
  // progress is dark, as Reset and Quit are in the other panels.
  engine::Button& cancel = AddRow(confirm.GetTransform(), "Cancel", "Keep playing", 0,
                                  palette::kUiAccent);
  engine::Button& yes = AddRow(confirm.GetTransform(), "Yes", "Reset", 1, palette::kUiPanelDark);

  auto& pause = root.AddComponent<PauseMenu>();
  pause.menuPanel = &menu;
  pause.settingsPanel = &settingsPanel;
  pause.confirmPanel = &confirm;
  pause.resumeButton = &resume;
  pause.settingsButton = &settings;
  pause.quitButton = &quit;
  pause.musicButton = music;
  pause.soundEffectsButton = effects;
  pause.vibrationButton = vibration;
  pause.reducedMotionButton = motion;
  pause.musicVolume = musicVolume;
  pause.effectsVolume = effectsVolume;
  pause.resetButton = reset;
  pause.confirmResetButton = &yes;
  pause.cancelResetButton = &cancel;
  pause.backButton = back;
  pause.versionText = &version;
  Bind<&PauseMenu::Resume>(resume, pause);
  Bind<&PauseMenu::OpenSettings>(settings, pause);
  Bind<&PauseMenu::Quit>(quit, pause);
  Bind<&PauseMenu::AskReset>(*reset, pause);
  Bind<&PauseMenu::ConfirmReset>(yes, pause);
  Bind<&PauseMenu::CancelReset>(cancel, pause);
  Bind<&PauseMenu::Back>(*back, pause);
  const std::pair<engine::Button*, Setting> toggles[] = {{music, Setting::Music},
                                                         {effects, Setting::SoundEffects},
                                                         {vibration, Setting::Vibration},
                                                         {motion, Setting::ReducedMotion}};
  for (const auto& [button, setting] : toggles) {
    // The setting is copied under its own name because C++17 doesn't allow a plain capture of a
    // structured binding. The copy also outlives the local array.
    button->AddClickHandler([target = engine::Ref<PauseMenu>(pause), setting = setting] {
      if (PauseMenu* live = target.Get()) live->Toggle(setting);
    });
  }
  const std::pair<PauseMenu::Slider*, Volume> sliders[] = {{&musicVolume, Volume::Music},
                                                           {&effectsVolume, Volume::Effects}};
  for (const auto& [slider, volume] : sliders) {
    // Binds four handlers in all, - and + for each of the two volumes. They keep the volume and
    // the step by value, so the pointers to the local sliders are used only during Build.
    for (const auto& [button, steps] : {std::pair{slider->down.Get(), -1}, std::pair{slider->up.Get(), 1}}) {
      button->AddClickHandler([target = engine::Ref<PauseMenu>(pause), volume = volume, steps = steps] {
        if (PauseMenu* live = target.Get()) live->StepVolume(volume, steps);
      });
    }
  }

  // The holder fills the canvas, so the corner is the screen's.
  engine::GameObject& holder = layout::AddFill(canvas, "MenuCorner").GetGameObject();
  engine::RectLayout& corner = layout::AddFill(holder.GetTransform(), "Buttons");
  pause.pauseButton = &AddCorner(corner.GetTransform(), "Pause", 24.0f, DrawPause);
  // Starts 20 units to the right of the pause button: 24 + 120 + 20 = 164.
  pause.gearButton =
      &AddCorner(corner.GetTransform(), "Gear", 24.0f + kCornerSize + 20.0f, DrawGear);
  Bind<&PauseMenu::Open>(*pause.pauseButton.Get(), pause);
  // The gear skips the menu and opens the settings at once. Back then leads to the menu and not
  // straight into the game.
  Bind<&PauseMenu::OpenSettings>(*pause.gearButton.Get(), pause);
  pause.cornerButtons = &corner.GetGameObject();
  auto& sync = holder.AddComponent<MenuCorner>();
  sync.buttons = &corner.GetGameObject();
  sync.inGame = &inGame;
  sync.menu = &pause;
  for (engine::GameObject* cover : covers) sync.covers.emplace_back(cover);
  return pause;
}

// A running level is paused through its director, and one that is already paused is left alone.
// With no director the world's time scale is stopped instead; Resume has the matching branch for
// each case.
void PauseMenu::PauseGame() {
  if (simulation::Coordinator* director = GetWorld().GetSystem<simulation::CurrentDirector>().Get()) {
    if (!director->IsPaused()) director->Pause();
  } else {
    GetWorld().SetTimeScale(0.0f);
  }
}

// Pausing and showing happen only when the menu was closed, so going from one panel to another
// doesn't pause again. The chosen panel is the one left active of the three; a null panel would
// leave all of them hidden.
void PauseMenu::ShowPanel(engine::GameObject* panel) {
  if (!isVisible) {
    PauseGame();
    Show();
  }
  for (engine::GameObject* each : {menuPanel.Get(), settingsPanel.Get(), confirmPanel.Get()}) {
    if (each != nullptr) each->SetActive(each == panel);
  }
  // Needed on each change of panel, since the captions are copies and GameSettings may have
  // changed since they were written.
  Refresh();
}

void PauseMenu::Open() { ShowPanel(menuPanel.Get()); }
void PauseMenu::OpenSettings() { ShowPanel(settingsPanel.Get()); }

// Does nothing while the menu is closed, so a stray call can't resume a director or reset a time
// scale that this menu didn't stop.
void PauseMenu::Resume() {
  if (!isVisible) return;
  Hide();
  if (simulation::Coordinator* director = GetWorld().GetSystem<simulation::CurrentDirector>().Get()) {
    director->Resume();
  } else {
    GetWorld().SetTimeScale(1.0f);
  }
}

// Goes one level up per call: from the confirmation to the settings, then to the menu, then back
// into the game. When the menu is closed it opens it, so one key can serve both ways.
void PauseMenu::Back() {
  if (!isVisible) {
    Open();
  } else if (IsConfirmShown()) {
    CancelReset();
  } else if (IsSettingsShown()) {
    Open();
  } else {
    Resume();
  }
}

void PauseMenu::Toggle(Setting setting) {
  GameSettings& settings = GetWorld().GetSystem<GameSettings>();
  settings.Set(setting, !settings.Get(setting));
  Refresh();
}

// Works in whole tenths, so repeated steps gather no float error and a value in between snaps to
// the grid: 0.84 stepped up is round(8.4) + 1 = 9, stored as 0.9. At the ends the clamp holds it:
// 1.0 stepped up gives 11, cut to 10, and stays 1.0.
void PauseMenu::StepVolume(Volume volume, int steps) {
  GameSettings& settings = GetWorld().GetSystem<GameSettings>();
  const float tenths = std::round(settings.GetVolume(volume) * 10.0f) + static_cast<float>(steps);
  settings.SetVolume(volume, std::clamp(tenths, 0.0f, 10.0f) / 10.0f);
  Refresh();
}

// Reads the text on the widget, not the setting, so it is empty before the first Refresh or if the
// label is gone.
std::string PauseMenu::VolumeLabel(Volume volume) const {
  const engine::Text* text = (volume == Volume::Music ? musicVolume : effectsVolume).label.Get();
  return text != nullptr ? text->text : std::string();
}

void PauseMenu::AskReset() { ShowPanel(confirmPanel.Get()); }
void PauseMenu::CancelReset() { ShowPanel(settingsPanel.Get()); }

// Resume has to run first: it hides the menu and lifts the pause, so the reset callback doesn't
// start from a stopped game. If no callback is set, the menu just closes.
void PauseMenu::ConfirmReset() {
  // The new game starts at once; the menu goes with the old one.
  Resume();
  if (const auto& reset = GetWorld().GetSystem<GameSettings>().resetProgress) reset();
}

// Does nothing where no quit callback is set; Refresh hides the button in that case.
void PauseMenu::Quit() {
  if (const auto& quit = GetWorld().GetSystem<GameSettings>().quit) quit();
}

// Checks isVisible as well, because the panel keeps its own active flag when the menu is hidden
// around it.
bool PauseMenu::IsSettingsShown() const {
  const engine::GameObject* panel = settingsPanel.Get();
  return isVisible && panel != nullptr && panel->ActiveSelf();
}

bool PauseMenu::IsConfirmShown() const {
  const engine::GameObject* panel = confirmPanel.Get();
  return isVisible && panel != nullptr && panel->ActiveSelf();
}

// Takes the caption to be the button's last child, as Refresh does. Adding another child to a
// toggle after its caption would break both.
std::string PauseMenu::ToggleLabel(Setting setting) const {
  const engine::Ref<engine::Button>& button = setting == Setting::Music ? musicButton
                                              : setting == Setting::SoundEffects
                                                  ? soundEffectsButton
                                              : setting == Setting::Vibration ? vibrationButton
                                                                              : reducedMotionButton;
  const engine::Button* live = button.Get();
  if (live == nullptr) return {};
  const engine::Transform* caption = live->GetTransform().Children().empty()
                                         ? nullptr
                                         : live->GetTransform().Children().back();
  const engine::Text* text = caption != nullptr ? caption->GetGameObject().GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

void PauseMenu::Refresh() {
  const GameSettings& settings = GetWorld().GetSystem<GameSettings>();
  const std::pair<engine::Button*, Setting> toggles[] = {
      {musicButton.Get(), Setting::Music},
      {soundEffectsButton.Get(), Setting::SoundEffects},
      {vibrationButton.Get(), Setting::Vibration},
      {reducedMotionButton.Get(), Setting::ReducedMotion}};
  for (const auto& [button, setting] : toggles) {
    if (button == nullptr || button->GetTransform().Children().empty()) continue;
    engine::GameObject& caption = button->GetTransform().Children().back()->GetGameObject();
    if (auto* text = caption.GetComponent<engine::Text>()) {
      text->text = std::string(SettingName(setting)) + (settings.Get(setting) ? ": On" : ": Off");
    }
  }
  for (const auto& [slider, volume] :
       {std::pair{&musicVolume, Volume::Music}, std::pair{&effectsVolume, Volume::Effects}}) {
    // Clamped again for display, so a stored value out of range can't overfill the bar or show
    // more than 100%.
    const float level = std::clamp(settings.GetVolume(volume), 0.0f, 1.0f);
    if (engine::Image* fill = slider->fill.Get()) fill->SetFillAmount(level);
    if (engine::Text* label = slider->label.Get()) {
      // Rounds instead of cutting off, so a product that lands just under a whole number still
      // shows it: 0.996 reads 100%, not 99%.
      label->text = std::string(VolumeName(volume)) + " " +
                    std::to_string(static_cast<int>(std::lround(level * 100.0f))) + "%";
    }
  }
  if (engine::Text* version = versionText.Get()) {
    version->text = settings.version.empty() ? "" : "Version " + settings.version;
  }
  // Without Quit (phones, browsers) the other two close up to the bottom row.
  const bool canQuit = static_cast<bool>(settings.quit);
  // The panel keeps its height either way; only the buttons move. With Quit, Settings and Resume
  // are centred at 325 and 515; without it, at 135 and 325.
  if (engine::Button* quit = quitButton.Get()) quit->GetGameObject().SetActive(canQuit);
  MoveToRow(settingsButton.Get(), canQuit ? 1 : 0);
  MoveToRow(resumeButton.Get(), canQuit ? 2 : 1);
}

// Measures again each frame, so the panel follows a resized window and returns to full size when
// there is room. Without a layout on both the panel and its parent it leaves the scale alone.
void FitInParent::LateUpdate() {
  engine::Transform& transform = GetTransform();
  const auto* own = GetGameObject().GetComponent<engine::RectLayout>();
  const engine::Transform* parent = transform.Parent();
  const auto* outer = parent != nullptr ? parent->GetGameObject().GetComponent<engine::RectLayout>()
                                        : nullptr;
  if (own == nullptr || outer == nullptr) return;
  const float scale = transform.LocalScale().x;
  const engine::Vec2 room = outer->ScreenRect().size * (1.0f - 2.0f * margin);
  // The screen rectangle already includes the current scale, so that is divided out to get the
  // full size. Otherwise a shrunk panel would seem to fit, grow back the next frame and flicker. A
  // scale of zero counts as 1 to avoid dividing by it.
  const engine::Vec2 size = own->ScreenRect().size / (scale > 0.0f ? scale : 1.0f);
  // Written as a negation so that NaN is turned away along with zero and negative sizes, before
  // the divisions below.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
  // The tighter axis decides, and 1 is the cap. With 1000 units of parent height and the default
  // margin, 920 are usable, so a panel 1810 tall gets about 0.51 if its width fits.
  const float fit = std::min({1.0f, room.x / size.x, room.y / size.y});
  // Tiny differences from rounding are ignored, so the scale isn't rewritten each frame. A fit of
  // zero or less, as from a parent with no size, leaves the last scale in place.
  if (fit > 0.0f && std::fabs(fit - scale) > 1e-4f) {
    transform.SetLocalScale(engine::Vec3(fit, fit, 1.0f));
  }
}

// Works the state out afresh each frame instead of being told of changes, so the screens need not
// know about these buttons. With no in-game screen they stay hidden; with no menu it counts as
// closed.
void MenuCorner::LateUpdate() {
  engine::GameObject* group = buttons.Get();
  if (group == nullptr) return;
  const InGameScreen* screen = inGame.Get();
  const PauseMenu* open = menu.Get();
  // A merge popup blocks everything below it; these buttons draw above the in-game screen, so
  // they give way to it.
  bool shown = screen != nullptr && screen->IsShown() && !screen->IsPopupShown() &&
               (open == nullptr || !open->IsOpen());
  // A screen over the game (start, reward) has the player's attention: no pause over it.
  for (const engine::Ref<engine::GameObject>& cover : covers) {
    // Asks for the state in the hierarchy, so a cover whose parent is switched off doesn't count
    // as showing. Covers that are gone are skipped.
    if (const engine::GameObject* each = cover.Get(); each != nullptr && each->ActiveInHierarchy()) {
      shown = false;
    }
  }
  // Switches the group only on a real change, not on each frame.
  if (group->ActiveSelf() != shown) group->SetActive(shown);
}

}  // namespace game_ui
