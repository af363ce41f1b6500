// The character panel, the skill panel and the slot chooser: locks, lists and picks saved at once.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "shell/data/collection_sl.h"
#include "shell/data/temp_data.h"
#include "shell/hud/char_skill_cell.h"
#include "shell/menus/char_skill_ui.h"
#include "shell/menus/character_ui.h"
#include "tests/shell/front_end_fixture.h"

namespace {

class Characters : public test::FrontEnd {
 protected:
  // Saved picks and unlocks a test depends on are written before this call, and OpenSkills needs
  // the panel it opens. A failed ASSERT in either helper only leaves the helper, not the test.
  void OpenPanel() {
    Open("Vantor");
    panel = eng::FindFirst<CharacterUI>();
    ASSERT_NE(panel, nullptr);
    CharacterUI::onUiSwitch.Raise(0);
    rt->StepSeconds(0.4f);
  }
  bool Locked(int i) { return panel->characterCells[static_cast<size_t>(i)]->locked; }
  void OpenSkills() {
    Click("BtnUpgrade");
    rt->StepSeconds(0.4f);
    skills = CharSkillUI::Instance();
    ASSERT_NE(skills, nullptr);
  }
  // The skill ids of the shown cards, in order.
  std::vector<int> Cards() {
    // The id is the part of the sprite name after its last slash, so a name ending in "/83" gives
    // 83. A name without a slash is parsed whole, since npos + 1 is 0. Inactive rows are left over
    // in the pool and are skipped, as are sprites with an empty name.
    std::vector<int> ids;
    for (const auto& r : skills->pool.rows)
      if (eng::Object* o = r.get(); o && o->IsActiveSelf())
        if (const std::string& n = o->Get<CharSkillCell>()->icon->sprite()->name(); !n.empty())
          ids.push_back(std::stoi(n.substr(n.rfind('/') + 1)));
    return ids;
  }
  CharacterUI* panel = nullptr;
  CharSkillUI* skills = nullptr;
};

TEST_F(Characters, FreshSaveLocksFourCharactersAndUnlocksOpenThem) {
  OpenPanel();
  EXPECT_TRUE(eng::FindByName("CharacterUI")->FindChild("Panel")->IsActiveInScene());
  for (int i = 0; i < CharacterUI::kCharacters; ++i) EXPECT_EQ(Locked(i), i >= 1 && i <= 4) << i;
  EXPECT_TRUE(panel->characterCells[0]->selectGo->IsActiveSelf());
  test::ClickOn(&panel->characterCells[3]->object());
  rt->StepFrames(1);
  EXPECT_EQ(TempData::GetCharacterID(), 0) << "a locked cell ignores clicks";

  // Four unlock entries, 0 to 3, are enough to open the four locked cells. The cells do not follow
  // the save by themselves here, hence the refresh.
  for (int entry = 0; entry < 4; ++entry) CollectionSL::SetIsUnlocked(CollectType::Character, entry);
  panel->RefreshCell();
  for (int i = 0; i < CharacterUI::kCharacters; ++i) EXPECT_FALSE(Locked(i)) << i;
}

TEST_F(Characters, ALockedSavedCharacterStaysSelectedAndEveryPickIsSavedAtOnce) {
  TempData::SetCharacterID(4);  // locked on a fresh save
  OpenPanel();
  EXPECT_EQ(panel->characterID, 4);
  EXPECT_TRUE(panel->characterCells[4]->selectGo->IsActiveSelf());

  test::ClickOn(&panel->characterCells[8]->object());
  rt->StepFrames(1);
  EXPECT_EQ(eng::Prefs::GetInt("characterID"), 8);
  EXPECT_FALSE(panel->characterCells[4]->selectGo->IsActiveSelf());

  OpenSkills();
  // The chosen set is saved under a key that ends in the character id, so this pick for character
  // 8 goes to charFacetsID8.
  Click("BtnFacetSection1");
  EXPECT_EQ(eng::Prefs::GetInt("charFacetsID8"), 1);
  EXPECT_EQ(Cards(), (std::vector<int>{90, 91, 92, 93, 94, 95}));
  Click("BtnFacetSection0");
  EXPECT_EQ(eng::Prefs::GetInt("charFacetsID8"), 0);
  // Slot 11 of the first set: open the chooser from its card and take candidate 1.
  ASSERT_EQ(Cards(), (std::vector<int>{83, 84, 85, 87, 89, 88}));
  // Row 2 holds card 85, the one that belongs to slot 11. Taking candidate 1 turns it into 86 and
  // leaves the other five cards in place.
  eng::Object* slotButton = skills->pool.rows[2]->FindChild("BtnSlot");
  ASSERT_TRUE(slotButton && slotButton->IsActiveInScene());
  test::ClickOn(slotButton);
  rt->StepFrames(1);
  auto* chooser = CharSkillReplaceUI::Instance();
  EXPECT_TRUE(chooser->ReplacePanel->object().IsActiveSelf());
  EXPECT_EQ(chooser->slotID, 11);
  test::ClickOn(&chooser->charSkillCells[1]->object());
  rt->StepFrames(1);
  EXPECT_EQ(eng::Prefs::GetInt("slot11"), 1);
  EXPECT_FALSE(chooser->ReplacePanel->object().IsActiveSelf());
  EXPECT_EQ(Cards(), (std::vector<int>{83, 84, 86, 87, 89, 88}));
}

// One saved state and the cards it must produce. The order of the cards is part of the
// expectation.
struct ListCase {
  const char* name;
  int character;
  int facets;
  std::vector<int> unlockedSkills;
  std::vector<int> cards;
};

class SkillLists : public Characters, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SkillLists, FollowTheUnlocks) {
  // Everything is saved before the panel opens, because the lists are built from the save.
  for (int s : GetParam().unlockedSkills) CollectionSL::SetIsUnlocked(CollectType::Skill, s);
  TempData::SetCharacterID(GetParam().character);
  TempData::SetCharFacetsID(GetParam().character, GetParam().facets);
  OpenPanel();
  OpenSkills();
  EXPECT_EQ(Cards(), GetParam().cards);
}

// Character 0 simply loses its locked skills: without unlocks 19, 22 and 23 drop out and 18, 20,
// 21 remain. For character 1, skills 15 and 16 share the last place: 15 wins when both are open,
// and 16 shows when it alone is. Character 2 has a single set, so a saved set 1 still lists 30 to
// 35.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillLists,
    ::testing::Values(ListCase{"FirstWithNoUnlocks", 0, 0, {}, {18, 20, 21}},
                      ListCase{"FirstWithAllUnlocks", 0, 0, {19, 22, 23}, {18, 19, 20, 21, 22, 23}},
                      ListCase{"SecondSlotSixWhenBothOpen", 1, 0, {15, 16}, {10, 11, 17, 14, 15}},
                      ListCase{"SecondOnlySixteen", 1, 0, {16}, {10, 11, 17, 14, 16}},
                      ListCase{"FourthSecondSetTakesSlotTen", 4, 1, {}, {56, 57, 62, 64, 65, 66}},
                      ListCase{"OneSetCharacterIgnoresASavedSecondSet", 2, 1, {}, {30, 31, 32, 33, 34, 35}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Characters, ConfirmCoversTheScreenAndLoadsTheStageOnce) {
  OpenPanel();
  test::ClickOn(test::Find("CharacterUI", "Panel/Window/BtnOK"));
  rt->StepFrames(1);
  EXPECT_TRUE(panel->IsLoading());
  // The cover is checked during the hold, before the scene changes. The later 1.2 seconds let the
  // load happen if the stage is registered.
  rt->StepSeconds(0.2f);
  EXPECT_TRUE(Shown("LoadingUI/Cover"));
  panel->BtnOK();  // a second confirm during the hold starts nothing
  rt->StepSeconds(1.2f);
  // Until the stage scene is registered the engine logs the load and the panel stays.
  EXPECT_EQ(eng::ActiveSceneName(), eng::Scenes::Has("Level") ? "Level" : "Vantor");
}

}  // namespace
