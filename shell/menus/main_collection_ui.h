#pragma once
// The main menu's collection panel: twelve fixed entries showing their title once unlocked (or
// "??????"), and how many are unlocked. Filled the first time it opens; later openings only show it.
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "shell/data/collection_sl.h"
#include "shell/data/records.h"

class MainCollectionUI : public eng::Component {
 public:
  static constexpr const char* kLocked = "??????";
  static constexpr const char* kItemTemplatePath = "UI/CollectionItem";
  static constexpr eng::Color kUnlockedColor{0.85f, 0.87f, 0.92f, 1.f};
  static constexpr eng::Color kLockedColor{0.25f, 0.27f, 0.33f, 1.f};
  static constexpr eng::Color kUnlockedTextColor{0.05f, 0.06f, 0.09f, 1.f};
  static constexpr eng::Color kLockedTextColor{0.62f, 0.64f, 0.70f, 1.f};

  std::vector<std::pair<CollectType, int>> collectionGroup = {
      {CollectType::Character, 0}, {CollectType::Character, 1}, {CollectType::Character, 2},
      {CollectType::Character, 3}, {CollectType::Skill, 19},    {CollectType::Skill, 23},
      {CollectType::Skill, 22},    {CollectType::Skill, 70},    {CollectType::Skill, 13},
      {CollectType::Skill, 15},    {CollectType::Skill, 16},    {CollectType::Skill, 54}};
  bool inited = false;
  const AllCollectData* allCollectData = nullptr;
  const AllCharSkill* allCharSkill = nullptr;
  std::vector<eng::Ref<eng::ui::Text>> title;  // element 0 shows the count
  int allCompleteness = 0;
  eng::Template collectionItem;  // one entry line; it carries a text
  eng::Ref<eng::Object> _waitingPool;
  std::vector<eng::Ref<eng::Object>> _itemList;

  // The main menu's collection button: fills the panel the first time, then shows it.
  void Init();
  // The panel's back button.
  void Close();

  // The title of an entry: Title from its kind's array, a skill's Name, else "未知条目".
  std::string EntryTitle(std::pair<CollectType, int> entry) const;

  // Builds the panel (hidden) under a canvas, for the main menu scene.
  static MainCollectionUI* CreatePanel(eng::Object& canvas);
  static void RegisterTemplate();

 private:
  void Fill();
  eng::Object* TakeLine();
};
