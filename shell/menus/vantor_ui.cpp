/*
 * Drives the story screen: a list of stage cards, the selected stage and the start of its level.
 * VantorStageList feeds stage ids to the scroll view and passes each selection to VantorUI, which
 * BtnOK reads. The scroll view refreshes its cards when the selection changes, and each card asks
 * VantorUI for its lock state and name. The selected card also triggers the boss's voice line
 * during that refresh, so showing a card is not free of side effects.
 */
#include "shell/menus/vantor_ui.h"

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/options_sl.h"
#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/menu_common.h"

namespace ui = eng::ui;

// ---- VantorUI ----

void VantorUI::OnStart() {
  menu::Bgm(bgm);
}

// Loaded on first use, so a card can ask for a name before this component's OnStart has run.
const AllStageInfo& VantorUI::Stages() {
  if (!allStageInfo) {
    ReadAllText* tables = ReadAllText::Instance();
    if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
    allStageInfo = &tables->AllStageInfo();
  }
  return *allStageInfo;
}

bool VantorUI::IsStageUnlocked(int id) {
  // The option is read once per instance; changing it later has no effect on this one.
  if (!alreadyCheckAllUnlock) {
    allUnlock = OptionsSL::GetOptions("DeveloperMode") == 1;
    alreadyCheckAllUnlock = true;
  }
  if (allUnlock) return true;
  auto cleared = [](int s) { return StageResultSL::GetStageClearTime(s) != StageResultSL::unclear; };
  // Stage 0 is open from the beginning. Stage 5 opens once stage 4 is cleared, and stays open if 5
  // itself has a clear time.
  return id == 0 || cleared(id) || cleared(id - 1);
}

std::string VantorUI::GetName(int id) {
  const auto& infos = Stages().stageInfos;
  if (id < 0 || id >= static_cast<int>(infos.size())) {
    eng::Log::WarningOnce("VantorUI.name" + std::to_string(id), "VantorUI: no stage " + std::to_string(id));
    return "";
  }
  return infos[static_cast<size_t>(id)].Name;
}

void VantorUI::PlayAnswer(int id) {
  const eng::AudioClip* clip = menu::EntryOf(bossAnswer, id, "VantorUI", "bossAnswer");
  if (!clip || !*clip) return;  // an empty entry is allowed: that boss says nothing
  if (SoundManager* s = SoundManager::Instance()) s->PlayBossSE(*clip);
}

void VantorUI::BtnOK() {
  // Locked cards can still be selected in the list, so the lock is enforced here.
  if (!IsStageUnlocked(stageID)) return;
  menu::Sound(0);
  TempData::InitLevel(0, stageID);
  CharacterUI::onUiSwitch.Raise(0);
}

void VantorUI::BtnBack() {
  menu::BackSound();
  eng::LoadScene("Main");
}

// ---- VantorStageList ----

void VantorStageList::OnCreate() {
  stageGroup.clear();
  // Ids run from 0 to 20, which makes 21 entries whose list position equals the stage id.
  for (int i = 0; i <= 20; ++i) stageGroup.push_back(i);
}

void VantorStageList::OnStart() {
  StageScrollView* view = scrollView.get();
  if (!view) {
    menu::ReportMissing("VantorStageList", "scrollView", &object());
    return;
  }
  // The callback must be in place before UpdateSelection below, or the restored stage would never
  // reach VantorUI.
  view->onSelectionChanged = [this](int i) { OnSelectionChanged(i); };
  view->UpdateContents(stageGroup);
  int saved = TempData::GetVantorStage();
  if (saved < 0 || saved >= static_cast<int>(stageGroup.size())) {
    eng::Log::Warning("VantorStageList: saved list position " + std::to_string(saved) +
                      " is outside the list; starting at 0");
    saved = 0;
  }
  // Selects first, which refreshes the cards and reports the stage, then moves the list there
  // without the scroll animation of a click.
  view->UpdateSelection(saved);
  view->JumpTo(static_cast<float>(saved));
  // Lay the shown cards out now: a position their animators write before a card's first layout
  // would be lost.
  eng::Runtime::Get().GetService<ui::UISystem>().Layout();
}

void VantorStageList::OnSelectionChanged(int index) {
  // The list position is what gets saved; VantorUI receives the stage id found at that position.
  TempData::SetVantorStage(index);
  if (index >= 0 && index < static_cast<int>(stageGroup.size()))
    if (VantorUI* v = VantorUI::Instance()) v->SetStage(stageGroup[static_cast<size_t>(index)]);
}

// ---- VantorStageCell ----

StageScrollView* VantorStageCell::View() const {
  return object().GetInParents<StageScrollView>();
}

void VantorStageCell::OnStart() {
  // joined_ keeps the click handler from being added twice, which would report each click twice.
  if (ui::Button* b = button.get(); b && !joined_) {
    joined_ = true;
    b->onClick.Join(this, [this] {
      // The list and the index are looked up at click time, so the handler follows whatever item
      // the card shows by then.
      if (StageScrollView* v = View(); v && v->context.OnCellClicked) v->context.OnCellClicked(Index());
    });
  }
}

void VantorStageCell::OnEnable() {
  // UpdatePosition stores the place even while the animator is inactive, but can apply it only
  // once it is active, so it is replayed here.
  UpdatePosition(currentPosition);
}

void VantorStageCell::UpdateContent(int index) {
  StageScrollView* view = View();
  VantorUI* screen = VantorUI::Instance();
  if (!view || !screen || index < 0 || index >= static_cast<int>(view->items.size())) return;
  const int s = view->items[static_cast<size_t>(index)];
  const bool open = screen->IsStageUnlocked(s);
  const int clearTime = StageResultSL::GetStageClearTime(s);
  if (eng::Object* o = cardUnlock.get()) o->SetActive(open);
  if (eng::Object* o = cardLock.get()) o->SetActive(!open);
  // A locked card stops here: its icon and name are not updated, and it plays no voice line even
  // when selected.
  if (!open) return;
  if (ui::Image* i = icon.get()) i->SetSprite(eng::LoadSprite("BossIcon/" + std::to_string(s)));
  if (ui::Text* t = textName.get()) t->SetText(screen->GetName(s));
  if (eng::Object* c = clear.get()) c->SetActive(clearTime != StageResultSL::unclear);
  // Only the card at the selected index speaks, so one refresh of all cards does not start every
  // boss's line.
  if (view->context.SelectedIndex == Index()) screen->PlayAnswer(s);
}

void VantorStageCell::UpdatePosition(float position) {
  currentPosition = position;
  eng::Animator* a = animator.get();
  if (a && a->IsActiveAndEnabled()) {
    // The list position serves as the normalised time of the clip, and speed 0 freezes it there:
    // 0.5 shows the middle of the animation.
    a->Play("scroll", -1, position);
    a->SetSpeed(0.f);
  }
}

void VantorStageCell::RegisterTemplate() {
  eng::Templates::Register(kTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    ui::RectOf(root).SetSizeDelta({760, 150});
    // The card slides sideways with its place in the list ("scroll" scrubs it).
    ui::Image* card = MenuBuilder::Panel("Card", &root, {0, 0}, {760, 150}, MenuBuilder::kOpaque);
    MenuBuilder::Dress(*card, "UI/Frame/Button");  // the card's animation tints it
    auto* button = card->object().Add<ui::Button>();
    button->SetTargetGraphic(card);
    auto* cell = root.Add<VantorStageCell>();
    cell->button = button;
    eng::Object* open = ui::CreateUIObject("CardUnlock", &card->object(), {0, 0}, {760, 150});
    ui::Image* icon = MenuBuilder::Panel("Icon", open, {-300, 0}, {120, 120}, eng::Color::White());
    icon->SetRaycastTarget(false);
    cell->icon = icon;
    cell->textName =
        MenuBuilder::Label("TextName", open, "", {60, 0}, {540, 100}, 44.f, eng::TextAnchor::MiddleLeft);
    ui::Text* clear = MenuBuilder::Label("Clear", open, "已通关", {300, -45}, {140, 50}, 28.f);
    clear->SetColor(MenuBuilder::kAccent);
    cell->clear = &clear->object();
    cell->cardUnlock = open;
    eng::Object* locked = ui::CreateUIObject("CardLock", &card->object(), {0, 0}, {760, 150});
    MenuBuilder::Label("Text", locked, "未解锁", {0, 0}, {600, 100}, 44.f)
        ->SetColor({0.55f, 0.57f, 0.62f, 1.f});
    // Cards begin in the open state; UpdateContent then switches exactly one of the two groups on.
    locked->SetActive(false);
    cell->cardLock = locked;
    auto* anim = root.Add<eng::Animator>("UI/StoryCard");
    // Unscaled time keeps the card animation independent of the game's time scale.
    anim->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
    cell->animator = anim;
  });
}

namespace {
// Registers the card template during static initialisation; the constant's value has no use of its
// own.
const bool kTemplateRegistered = (VantorStageCell::RegisterTemplate(), true);
}  // namespace
