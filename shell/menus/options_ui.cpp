/*
 * Builds the options screen and runs it. CreateScreen makes the controls and fills the component's
 * fields; OnStart then binds the difficulty and reset controls and shows the stored settings. Both
 * difficulty buttons share one popup, and isSelectingPlayer remembers which of them opened it.
 * Volumes take effect as a slider moves, a difficulty is saved when it is picked, and the volumes
 * and switches are stored when BtnDone leaves for the main scene. The on flag keeps the effects
 * slider silent while stored values are loaded.
 */
#include "shell/menus/options_ui.h"

#include <string>

#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/options_sl.h"
#include "shell/menus/menu_animator.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/rebind_ui.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;
using eng::Vec2;

namespace {
void MenuSound(int id) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemSE(id);
}

// A control the scene did not set: said once, then the operation does without it.
template <class T>
T* Need(const eng::Ref<T>& r, const char* field, const eng::Object* context) {
  // The warning key holds the field name, so each field is reported separately. Later calls return
  // null without a word, so callers must test the result.
  T* p = r.get();
  if (!p)
    eng::Log::WarningOnce(std::string("OptionsUI.") + field,
                          std::string("OptionsUI: ") + field + " is not set", context);
  return p;
}

// Stored difficulties outside the three choices show the default one.
int ItemIndex(int stored, const char* which) {
  if (stored >= 0 && stored < 3) return stored;
  eng::Log::WarningOnce(std::string("OptionsUI.range.") + which,
                        std::string("OptionsUI: stored ") + which + " difficulty " + std::to_string(stored) +
                            " is not one of the three choices; showing the default");
  // The fallback is for the icon alone: a stored 5 shows item 0, while playerDiff or enemyDiff
  // keeps the 5 until a new choice is made.
  return 0;
}
}  // namespace

// Needs the fields CreateScreen sets. The slider handlers joined there are already live, so the
// stored volumes set here are applied through them.
void OptionsUI::OnStart() {
  // 1. Difficulties: buttons, popup and its choices, texts, the current choices' icons.
  if (ui::Button* b = Need(BtnPlayerDiff, "BtnPlayerDiff", &object()))
    b->onClick.Join(this, [this] { OpenPopup(true); });
  if (ui::Button* b = Need(BtnEnemyDiff, "BtnEnemyDiff", &object()))
    b->onClick.Join(this, [this] { OpenPopup(false); });
  if (ui::Button* b = Need(diffPopup, "diffPopup", &object()))
    b->onClick.Join(this, [this] { ClosePopup(); });
  // Capturing i by value gives each button its own index, 0 to 2, which is also the number that
  // gets saved.
  for (int i = 0; i < static_cast<int>(popupButtons.size()); ++i)
    if (ui::Button* b = popupButtons[static_cast<size_t>(i)].get())
      b->onClick.Join(this, [this, i] { OnClickDifficulty(i); });
  // One index links the text, the icon, the popup button and the saved number, so reordering these
  // lists would change what an already saved choice means.
  playerDifficulties[0].desc = "默认";
  playerDifficulties[1].desc = "1生命值";
  playerDifficulties[2].desc = "+100能量恢复";
  enemyDifficulties[0].desc = "默认";
  enemyDifficulties[1].desc = "200%生命值\n200%攻击力";
  enemyDifficulties[2].desc = "50%生命值\n50%攻击力";
  playerDiff = OptionsSL::LoadOptionsPlayerDiff();
  enemyDiff = OptionsSL::LoadOptionsEnemyDiff();
  ShowIcon(BtnPlayerDiff.get(), playerDifficulties[static_cast<size_t>(ItemIndex(playerDiff, "player"))]);
  ShowIcon(BtnEnemyDiff.get(), enemyDifficulties[static_cast<size_t>(ItemIndex(enemyDiff, "enemy"))]);

  // 2. Developer mode.
  if (ui::Toggle* t = Need(developerMode, "developerMode", &object()))
    t->SetIsOn(OptionsSL::GetOptions("DeveloperMode") == 1);

  // 3. Save reset.
  if (ui::Toggle* t = Need(deleteAllPrefsToggle, "deleteAllPrefsToggle", &object()))
    t->onValueChanged.Join(this, [this](bool isOn) { OnToggleValueChanged(isOn); });
  // No flip has been counted yet, so the text asks for all three.
  ShowResetText();

  // 4. Volumes; the effects slider stays quiet because `on` is still false.
  if (ui::Slider* s = Need(bgmSlider, "bgmSlider", &object()))
    s->SetValue(static_cast<float>(OptionsSL::GetOptions("BgmVolume")));
  if (ui::Slider* s = Need(sfxSlider, "sfxSlider", &object()))
    s->SetValue(static_cast<float>(OptionsSL::GetOptions("SfxVolume")));

  // 5. Display switches.
  const std::pair<eng::Ref<ui::Toggle>*, const char*> toggles[] = {{&floatImg, "FloatImg"},
                                                                   {&levelTimerOn, "LevelTimerOn"},
                                                                   {&DialogueBox, "DialogueBox"},
                                                                   {&targetFrameRateOn, "TargetFrameRateOn"}};
  for (const auto& [toggle, key] : toggles)
    if (ui::Toggle* t = Need(*toggle, key, &object())) t->SetIsOn(OptionsSL::GetOptions(key) == 1);

  // 6. From now on the effects slider plays its test sound.
  on = true;
}

void OptionsUI::BgmVolumeChanged() {
  ui::Slider* s = Need(bgmSlider, "bgmSlider", &object());
  if (!s) return;
  // Slider steps 0 to 10 become 0.0 to 1.0; a 7 sets 0.7.
  if (SoundManager* m = SoundManager::Instance()) m->SetBgmVolume(s->value() * 0.1f);
}

void OptionsUI::SfxVolumeChanged() {
  ui::Slider* s = Need(sfxSlider, "sfxSlider", &object());
  if (!s) return;
  SoundManager* m = SoundManager::Instance();
  if (m) m->SetSfxVolume(s->value() * 0.1f);
  // Played after the volume is set, so the test sound comes with the new level.
  if (on && m) m->PlaySystemSE(josSE);
}

void OptionsUI::OpenPopup(bool forPlayer) {
  MenuSound(2);
  // OnClickDifficulty reads this to know whose difficulty was picked, so it must be set before a
  // choice can be clicked.
  isSelectingPlayer = forPlayer;
  if (ui::Button* p = Need(diffPopup, "diffPopup", &object())) p->object().SetActive(true);
  if (ui::Text* t = Need(popupTitle, "popupTitle", &object()))
    t->SetText(forPlayer ? "选择玩家效果" : "选择敌人效果");
  const auto& items = forPlayer ? playerDifficulties : enemyDifficulties;
  for (size_t i = 0; i < popupButtons.size(); ++i) {
    ui::Button* b = popupButtons[i].get();
    if (!b) continue;
    // The buttons serve both lists, so icon and text are rewritten at each opening; otherwise the
    // other list's choices could still show.
    ShowIcon(b, items[i]);
    if (ui::Text* t = b->object().GetInChildren<ui::Text>(true)) t->SetText(items[i].desc);
  }
}

void OptionsUI::OnClickDifficulty(int index) {
  MenuSound(2);
  // The index goes straight into three-item arrays, so anything outside 0 to 2 closes the popup
  // before a value is saved or shown.
  if (index < 0 || index >= 3) {
    eng::Log::Warning("OptionsUI: no difficulty choice " + std::to_string(index), &object());
    ClosePopup();
    return;
  }
  const auto i = static_cast<size_t>(index);
  if (isSelectingPlayer) {
    playerDiff = index;
    // Written at once, because BtnDone does not store the difficulties. Leaving the popup without
    // a choice therefore changes nothing.
    OptionsSL::SaveOptionsPlayerDiff(index);
    ShowIcon(BtnPlayerDiff.get(), playerDifficulties[i]);
  } else {
    enemyDiff = index;
    OptionsSL::SaveOptionsEnemyDiff(index);
    ShowIcon(BtnEnemyDiff.get(), enemyDifficulties[i]);
  }
  ClosePopup();
}

void OptionsUI::ClosePopup() {
  if (ui::Button* p = Need(diffPopup, "diffPopup", &object())) p->object().SetActive(false);
}

void OptionsUI::DeveloperModeEnter() {
  if (eng::Object* o = Need(developerModeInfo, "developerModeInfo", &object())) o->SetActive(true);
}

void OptionsUI::DeveloperModeExit() {
  if (eng::Object* o = Need(developerModeInfo, "developerModeInfo", &object())) o->SetActive(false);
}

void OptionsUI::OnToggleValueChanged(bool isOn) {
  (void)isOn;  // either direction counts
  ++deleteAllPrefsCount;
  // The text follows the new count: the flips show 2 left, then 1 left, then the message that the
  // save is reset.
  ShowResetText();
  // Equality makes the clearing happen once, on the third flip; a further change event would raise
  // the count to 4 and not clear again.
  if (deleteAllPrefsCount == DELETEALLPREFS_COUNT) {
    ClearAllPrefs();
    if (ui::Toggle* t = deleteAllPrefsToggle.get()) t->SetInteractable(false);
  }
}

void OptionsUI::ClearAllPrefs() {
  OptionsSL::ClearAllPrefs();
}

void OptionsUI::BtnToG1() {
  MenuSound(2);
  // Starts both "g1" clips set up in CreateScreen: this page leaves to the left while the control
  // page comes in.
  if (MenuAnimator* a = Need(anim, "anim", &object())) a->SetTrigger("g1");
}

void OptionsUI::BtnDone() {
  // The settings are saved as a group, so a control that is not set must still supply a value. It
  // supplies the stored one, which leaves that setting unchanged.
  auto volume = [](ui::Slider* s, const char* key) {
    return s ? static_cast<int>(s->value()) : OptionsSL::GetOptions(key);  // cut to a whole number
  };
  auto isOn = [](ui::Toggle* t, const char* key) { return t ? t->isOn() : OptionsSL::GetOptions(key) == 1; };
  OptionsSL::SaveOptions(volume(bgmSlider.get(), "BgmVolume"), volume(sfxSlider.get(), "SfxVolume"),
                         isOn(floatImg.get(), "FloatImg"), isOn(levelTimerOn.get(), "LevelTimerOn"),
                         isOn(DialogueBox.get(), "DialogueBox"),
                         isOn(targetFrameRateOn.get(), "TargetFrameRateOn"));
  OptionsSL::SaveOptions1(isOn(developerMode.get(), "DeveloperMode"));
  // From here a slider change no longer plays the test sound.
  on = false;
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemBack();
  eng::LoadScene("Main");
}

// The icon goes on the button's target graphic. Without a button, an icon or a graphic that is an
// image, the look stays as it was.
void OptionsUI::ShowIcon(ui::Button* button, const DifficultyItem& item) {
  if (!button || !item.icon) return;
  if (auto* img = dynamic_cast<ui::Image*>(button->targetGraphic())) img->SetSprite(item.icon);
}

void OptionsUI::ShowResetText() {
  ui::Text* t = Need(deleteAllPrefsText, "deleteAllPrefsText", &object());
  if (!t) return;
  if (deleteAllPrefsCount >= DELETEALLPREFS_COUNT)
    t->SetText("已重置存档");
  else
    t->SetText("开关" + std::to_string(DELETEALLPREFS_COUNT - deleteAllPrefsCount) + "次重置存档");
}

// ---- The screen's layout ----

OptionsUI* OptionsUI::CreateScreen(eng::Object& canvas) {
  // The component is added first and its fields are filled below, so all of this has to be done
  // before OnStart runs.
  OptionsUI* o = canvas.Add<OptionsUI>();
  MenuAnimator* animator = canvas.Add<MenuAnimator>();
  o->anim = animator;

  eng::Object* page = &MenuBuilder::FullPanel("OptionsPage", &canvas, {0.10f, 0.12f, 0.18f, 1.f})->object();
  MenuBuilder::Label("Title", page, "设置", {0, 460}, {600, 100}, 64.f);

  // Volumes, 0 to 10 in whole steps: the stored value times 0.1 is the volume.
  auto volumeRow = [&](const char* name, const char* caption, float y) {
    MenuBuilder::Label(std::string(name) + "Label", page, caption, {-700, y}, {300, 80}, 40.f,
                       eng::TextAnchor::MiddleLeft);
    ui::Slider* s = MenuBuilder::Slider(name, page, {-300, y}, {440, 30}, 0.f, 10.f, true);
    ui::Text* value = MenuBuilder::Label(std::string(name) + "Value", page, "0", {-20, y}, {100, 80}, 40.f);
    // Keeps the number beside the slider current; the volume itself is changed by the handlers
    // joined below, once the fields are set.
    s->onValueChanged.Join(value, [value](float v) { value->SetText(eng::FormatFloat(v)); });
    return s;
  };
  o->bgmSlider = volumeRow("BgmSlider", "音乐音量", 300);
  o->sfxSlider = volumeRow("SfxSlider", "音效音量", 190);
  // These handlers read the value back through the component's slider fields, so the fields are
  // assigned first.
  o->bgmSlider->onValueChanged.Join(o, [o](float) { o->BgmVolumeChanged(); });
  o->sfxSlider->onValueChanged.Join(o, [o](float) { o->SfxVolumeChanged(); });
  o->josSE = eng::Resources::LoadClip("Audio/Placeholder/blip");

  o->floatImg = MenuBuilder::Toggle("FloatImg", page, "伤害数字显示", {-560, 60});
  o->levelTimerOn = MenuBuilder::Toggle("LevelTimerOn", page, "关卡计时显示", {-560, -50});
  o->DialogueBox = MenuBuilder::Toggle("DialogueBox", page, "对话框显示", {-560, -160});
  o->targetFrameRateOn = MenuBuilder::Toggle("TargetFrameRateOn", page, "帧率显示", {-560, -270});

  // Difficulties: each button shows the icon of its current choice.
  for (int i = 0; i < 3; ++i) {
    // The file number is the saved difficulty: choice 2 for the player loads
    // "UI/Difficulty/Player2".
    o->playerDifficulties[static_cast<size_t>(i)].icon =
        eng::LoadSprite("UI/Difficulty/Player" + std::to_string(i));
    o->enemyDifficulties[static_cast<size_t>(i)].icon =
        eng::LoadSprite("UI/Difficulty/Enemy" + std::to_string(i));
  }
  MenuBuilder::Label("PlayerDiffLabel", page, "玩家效果", {260, 300}, {260, 80}, 40.f,
                     eng::TextAnchor::MiddleLeft);
  o->BtnPlayerDiff =
      MenuBuilder::Button("BtnPlayerDiff", page, "", {560, 300}, {140, 140}, eng::Color::White());
  MenuBuilder::Label("EnemyDiffLabel", page, "敌人效果", {260, 130}, {260, 80}, 40.f,
                     eng::TextAnchor::MiddleLeft);
  o->BtnEnemyDiff =
      MenuBuilder::Button("BtnEnemyDiff", page, "", {560, 130}, {140, 140}, eng::Color::White());

  // Developer mode, with its explanation while the pointer is over it.
  o->developerMode = MenuBuilder::Toggle("DeveloperMode", page, "开发者模式", {400, -40});
  auto* hover = o->developerMode->object().Add<ui::EventTrigger>();
  hover->onPointerEnter.Join(o, [o](const ui::PointerData&) { o->DeveloperModeEnter(); });
  hover->onPointerExit.Join(o, [o](const ui::PointerData&) { o->DeveloperModeExit(); });
  ui::Image* info =
      MenuBuilder::Panel("DeveloperModeInfo", page, {450, -190}, {760, 150}, MenuBuilder::kPanel);
  info->SetRaycastTarget(false);  // it must not take the pointer from the toggle it explains
  MenuBuilder::Label("Text", &info->object(),
                     "开启后，所有功能、角色、技能与故事关卡视为已解锁，\n强化无需金币。", {0, 0}, {720, 130},
                     30.f);
  // Hidden until the pointer enters the toggle; DeveloperModeExit hides it again.
  info->object().SetActive(false);
  o->developerModeInfo = &info->object();

  // Save reset: its caption is the count-down text.
  o->deleteAllPrefsToggle = MenuBuilder::Toggle("DeleteAllPrefs", page, "", {400, -340}, 400.f);
  // If the toggle has no such child, the text field stays null and ShowResetText skips it after
  // one warning, while the flips still count.
  if (eng::Object* label = o->deleteAllPrefsToggle->object().FindChild("Label"))
    o->deleteAllPrefsText = label->Get<ui::Text>();

  ui::Button* toG1 = MenuBuilder::Button("BtnToG1", page, "按键设置", {-250, -450});
  toG1->onClick.Join(o, [o] { o->BtnToG1(); });
  ui::Button* done = MenuBuilder::Button("BtnDone", page, "完成", {250, -450});
  done->onClick.Join(o, [o] { o->BtnDone(); });

  // The shared choice popup: a click on the shade closes it, the window itself swallows clicks.
  ui::Image* shade = MenuBuilder::FullPanel("DiffPopup", &canvas, MenuBuilder::kShade);
  o->diffPopup = shade->object().Add<ui::Button>();
  // Four equal colours keep the shade looking the same in every button state, since it is a button
  // just to catch clicks.
  o->diffPopup->SetColors(
      {eng::Color::White(), eng::Color::White(), eng::Color::White(), eng::Color::White()});
  // Opaque: the page behind must not show through the choices.
  ui::Image* window =
      MenuBuilder::Panel("Window", &shade->object(), {0, 0}, {1240, 620}, MenuBuilder::kOpaque);
  // No handler is joined. The trigger's presence is what stops a click between the choices from
  // reaching the shade's button and closing the popup.
  window->object().Add<ui::EventTrigger>();
  o->popupTitle = MenuBuilder::Label("Title", &window->object(), "", {0, 240}, {800, 90}, 52.f);
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -400, 0 and 400. With buttons 240 wide, the outer edges reach 520 on either
    // side, inside the window's half width of 620.
    ui::Button* b = MenuBuilder::Button("Choice" + std::to_string(i), &window->object(), "",
                                        {-400.f + 400.f * i, 40}, {240, 240}, eng::Color::White());
    if (ui::Text* t = MenuBuilder::CaptionOf(b->object())) {
      ui::RectTransform& r = ui::RectOf(t->object());
      // Hangs the caption below the icon: anchored along the button's bottom edge with its pivot
      // at the top, it starts 10 units under it. The width is the button's 240 plus 120, so 360,
      // which leaves 40 between neighbours spaced 400 apart.
      r.SetAnchors({0, 0}, {1, 0});
      r.SetPivot({0.5f, 1.f});
      r.SetSizeDelta({120, 110});
      r.SetAnchoredPosition({0, -10});
      t->SetFontSize(34.f);
    }
    o->popupButtons[static_cast<size_t>(i)] = b;
  }
  // The popup has its own scope, so going back from it closes the popup and does not run BtnDone.
  front_end::Scope(shade->object(), o, [o] { o->ClosePopup(); })->firstSelected = o->popupButtons[0].get();
  // Switched off after it is fully built; OpenPopup shows it.
  shade->object().SetActive(false);
  // Escape on the page is Done, as on every other screen's back button.
  front_end::Scope(*page, o, [o] { o->BtnDone(); })->firstSelected = done;

  // The control page slides in from the right on "g1" and back out on "g0".
  eng::Object* control = RebindUI::CreatePage(canvas);
  control->SetActive(false);
  // The flag is true for the page that comes in and false for the one that leaves. Both move 1920
  // units, the canvas's reference width, in the same 0.3 seconds, so they travel side by side. The
  // "g0" clips run the same paths backwards and leave both pages where they began, ready for the
  // next "g1".
  animator->AddClip({"g1", page, false, {0, 0}, {-1920, 0}, 0.3f});
  animator->AddClip({"g1", control, true, {1920, 0}, {0, 0}, 0.3f});
  animator->AddClip({"g0", page, true, {-1920, 0}, {0, 0}, 0.3f});
  animator->AddClip({"g0", control, false, {0, 0}, {1920, 0}, 0.3f});
  // The control page needs the same animator, because its back button sets "g0" on it.
  if (RebindUI* r = control->Get<RebindUI>()) r->anim = animator;
  return o;
}
