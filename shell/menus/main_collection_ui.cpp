/*
 * Builds the collection panel, fills it from the data tables and answers its two clicks. Init runs
 * Fill before the first showing: Fill fetches the tables, asks CollectionSL about each entry of
 * collectionGroup, takes a line object from TakeLine and writes the title or the mask on it. The
 * lines stay in _itemList, where an inactive object counts as free. CreatePanel needs the line
 * template to be registered already, which the static initialiser at the end sees to.
 */
#include "shell/menus/main_collection_ui.h"

#include <string>

#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/read_all_text.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/ui_grid_layout.h"

namespace ui = eng::ui;

namespace {
const std::string kUnknown = "未知条目";

// An index outside the list gives the fallback title and a warning instead of a bad read. The
// warning key joins kind and index, so item 5 logs under "MainCollectionUI.item5" and does not
// silence item 6.
std::string TitleIn(const std::vector<CollectData>& list, int index, const char* kind) {
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)].Title;
  eng::Log::WarningOnce(std::string("MainCollectionUI.") + kind + std::to_string(index),
                        std::string("MainCollectionUI: no ") + kind + " entry " + std::to_string(index));
  return kUnknown;
}
}  // namespace

std::string MainCollectionUI::EntryTitle(std::pair<CollectType, int> entry) const {
  // Empty tables stand in for null pointers, so a lookup made before Fill fails the ordinary range
  // check and ends in the fallback title.
  static const AllCollectData kNoCollect;
  static const AllCharSkill kNoSkills;
  const AllCollectData& c = allCollectData ? *allCollectData : kNoCollect;
  const auto [kind, index] = entry;
  switch (kind) {
    case CollectType::System:
      return TitleIn(c.collectSystem, index, "system");
    case CollectType::Character:
      return TitleIn(c.collectCharacter, index, "character");
    case CollectType::Item:
      return TitleIn(c.collectItem, index, "item");
    case CollectType::Skill: {
      // Skills get their own range check because their records hold Name, where TitleIn reads
      // Title.
      const auto& skills = (allCharSkill ? *allCharSkill : kNoSkills).charSkills;
      if (index >= 0 && index < static_cast<int>(skills.size()))
        return skills[static_cast<size_t>(index)].Name;
      eng::Log::WarningOnce("MainCollectionUI.skill" + std::to_string(index),
                            "MainCollectionUI: no skill " + std::to_string(index));
      return kUnknown;
    }
  }
  // Reached only by a kind that none of the four cases handles.
  return kUnknown;
}

void MainCollectionUI::Init() {
  if (!inited) Fill();
  object().SetActive(true);
}

void MainCollectionUI::Close() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemBack();
  object().SetActive(false);
}

// Hands out the first inactive line, or clones a new one when all are in use. The line comes back
// inactive and is not marked as taken: the caller must activate it before the next call, or it
// gets the same line again. Null means that no line could be made.
eng::Object* MainCollectionUI::TakeLine() {
  for (const auto& r : _itemList)
    if (eng::Object* o = r.get(); o && !o->IsActiveSelf()) return o;
  if (!collectionItem) {
    eng::Log::WarningOnce("MainCollectionUI.template", "MainCollectionUI: no entry template", &object());
    return nullptr;
  }
  eng::Object* o = eng::Instantiate(collectionItem, _waitingPool.get());
  if (!o) return nullptr;
  o->SetActive(false);
  // The number is the list size before the push, so the first clone ends in "-0".
  o->SetName(collectionItem.name() + "-" + std::to_string(_itemList.size()));
  _itemList.push_back(o);
  return o;
}

void MainCollectionUI::Fill() {
  inited = true;
  // A table pointer that is already set is kept. Only addresses are stored, so the data behind
  // them has to outlive this panel.
  if (!allCollectData || !allCharSkill) {
    ReadAllText* tables = ReadAllText::Instance();
    if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
    if (!allCollectData) allCollectData = &tables->AllCollectData();
    if (!allCharSkill) allCharSkill = &tables->AllCharSkill();
  }
  // Every line goes back to the free state first, so a second fill would reuse the existing lines
  // instead of cloning more.
  for (const auto& r : _itemList)
    if (eng::Object* o = r.get()) o->SetActive(false);
  allCompleteness = 0;

  for (const auto& entry : collectionGroup) {
    eng::Object* line = TakeLine();
    // Without a line the loop stops, but the count below is still written: with no template at all
    // it reads "0/12".
    if (!line) break;
    // The real flag: developer mode opens the game, not this list.
    const bool unlocked = CollectionSL::GetIsUnlocked(entry.first, entry.second);
    if (unlocked) ++allCompleteness;
    if (ui::Text* t = line->GetInChildren<ui::Text>(true)) {
      t->SetText(unlocked ? EntryTitle(entry) : kLocked);
      t->SetColor(unlocked ? kUnlockedTextColor : kLockedTextColor);
    }
    if (ui::Image* img = line->Get<ui::Image>()) img->SetColor(unlocked ? kUnlockedColor : kLockedColor);
    // Activation comes last, since it is also what makes TakeLine pass over this line for the next
    // entry.
    line->SetActive(true);
  }
  if (eng::Object* pool = _waitingPool.get())
    if (auto* grid = pool->Get<UiGridLayout>()) grid->Arrange();
  if (!title.empty())
    if (ui::Text* t = title[0].get())
      t->SetText(std::to_string(allCompleteness) + "/" + std::to_string(collectionGroup.size()));
}

// Fill relies on this shape: an image on the root for the background colour and a text below it
// for the title.
void MainCollectionUI::RegisterTemplate() {
  eng::Templates::Register(kItemTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    ui::RectOf(root).SetSizeDelta({440, 110});
    root.Add<ui::Image>()->SetColor(kLockedColor);
    MenuBuilder::Label("Text", &root, kLocked, {0, 0}, {420, 100}, 40.f)->SetColor(kLockedTextColor);
  });
}

MainCollectionUI* MainCollectionUI::CreatePanel(eng::Object& canvas) {
  ui::Image* shade = MenuBuilder::FullPanel("MainCollectionUI", &canvas, MenuBuilder::kShade);
  shade->object().Add<ui::EventTrigger>();  // the menu below takes no clicks while it is open
  auto* c = shade->object().Add<MainCollectionUI>();
  ui::Image* window = MenuBuilder::Panel("Window", &shade->object(), {0, 0}, {1500, 880});
  MenuBuilder::Label("Heading", &window->object(), "收藏", {0, 370}, {600, 100}, 60.f);
  ui::Text* count = MenuBuilder::Label("Count", &window->object(), "0/12", {560, 370}, {300, 100}, 48.f,
                                       eng::TextAnchor::MiddleRight);
  count->SetColor(MenuBuilder::kAccent);
  c->title.push_back(count);

  eng::Object* pool = eng::ui::CreateUIObject("WaitingPool", &window->object(), {0, 0}, {1400, 600});
  auto* grid = pool->Add<UiGridLayout>();
  // Matches the template's size. Three columns take 3 x 440 + 2 x 30 = 1380 of the pool's 1400
  // width, and twelve entries make four rows, 4 x 110 + 3 x 30 = 530 of its 600 height.
  grid->cellSize = {440, 110};
  grid->spacing = {30, 30};
  grid->columns = 3;
  c->_waitingPool = pool;
  c->collectionItem = eng::Resources::LoadTemplate(kItemTemplatePath);

  ui::Button* back = MenuBuilder::Button("BtnBack", &window->object(), "返回", {0, -370});
  back->onClick.Join(c, [c] { c->Close(); });
  shade->object().SetActive(false);
  return c;
}

namespace {
// The comma expression runs the registration during static initialisation; the bool exists only to
// give it a place to run.
const bool kTemplateRegistered = (MainCollectionUI::RegisterTemplate(), true);
}  // namespace
