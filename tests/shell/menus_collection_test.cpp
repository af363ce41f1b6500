/*
 * Checks the collection list and the unlock toasts against what the save holds. The fixture builds
 * the panel on a bare canvas, and the first Init fills its rows from the unlocks while later ones
 * only show it again. The toast test instantiates the sound and achievement managers from their
 * templates, clears a stage and then steps through time to follow two queued toasts from entry to
 * exit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/achievement_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/options_sl.h"
#include "shell/menus/main_collection_ui.h"
#include "shell/menus/menu_builder.h"
#include "tests/shell/data_fixture.h"
#include "tests/shell/menus_ui_driver.h"

namespace {

class CollectionPanel : public test::DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    Tables();
    OptionsSL::GetOptions("BgmVolume");
    canvas = MenuBuilder::Canvas("MainCanvas");
    panel = MainCollectionUI::CreatePanel(*canvas);
  }
  // Only active rows count, and the text is looked up among a row's children because the row
  // itself carries the image that LineColor reads.
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> out;
    for (const auto& r : panel->_itemList)
      if (r && r->IsActiveSelf()) out.push_back(r->GetInChildren<eng::ui::Text>()->text());
    return out;
  }
  eng::Color LineColor(size_t i) const { return panel->_itemList[i]->Get<eng::ui::Image>()->color(); }
  std::string Count() const { return panel->title[0]->text(); }

  eng::Object* canvas = nullptr;
  MainCollectionUI* panel = nullptr;
};

TEST_F(CollectionPanel, FreshSaveShowsTwelveLockedEntries) {
  EXPECT_FALSE(panel->object().IsActiveSelf());
  panel->Init();
  EXPECT_TRUE(panel->object().IsActiveInScene());
  EXPECT_EQ(LineTexts(), std::vector<std::string>(12, "??????"));
  EXPECT_EQ(Count(), "0/12");
  EXPECT_EQ(panel->_itemList[11]->name(), "CollectionItem-11");
  // The rows hang under the waiting pool object, which is their parent while they are shown as
  // well.
  EXPECT_EQ(panel->_itemList[11]->parent(), panel->_waitingPool.get());
  EXPECT_EQ(LineColor(0), MainCollectionUI::kLockedColor);
}

// Real unlocks only: developer mode opens the game but not this list.
TEST_F(CollectionPanel, UnlockedEntriesShowTheirTitlesAndCount) {
  OptionsSL::SaveOptions1(true);
  CollectionSL::SetIsUnlocked(CollectType::Character, 1);
  CollectionSL::SetIsUnlocked(CollectType::Skill, 70);
  CollectionSL::SetIsUnlocked(CollectType::Skill, 5);  // not one of the twelve
  panel->Init();
  const std::vector<std::string> texts = LineTexts();
  ASSERT_EQ(texts.size(), 12u);
  // Row order is fixed by the list and not by the order of unlocking: character 1 sits at row 1
  // and skill 70 at row 7. Three unlocks are saved but the count is 2, since skill 5 has no row.
  EXPECT_EQ(texts[1], "花京院 典明");
  EXPECT_EQ(texts[7], "灼烧");  // skills show their Name from the skill table
  EXPECT_EQ(texts[0], "??????");
  EXPECT_EQ(texts[3], "??????");
  EXPECT_EQ(Count(), "2/12");
  EXPECT_EQ(LineColor(1), MainCollectionUI::kUnlockedColor);
  EXPECT_EQ(LineColor(2), MainCollectionUI::kLockedColor);

  // The back button hides it; later openings show it as it was filled.
  test::ClickOn(panel->object().FindChild("Window/BtnBack"));
  EXPECT_FALSE(panel->object().IsActiveSelf());
  // This unlock comes after the list was filled, so reopening still reads 2/12 and adds no second
  // set of rows.
  CollectionSL::SetIsUnlocked(CollectType::Character, 0);
  panel->Init();
  EXPECT_TRUE(panel->object().IsActiveSelf());
  EXPECT_EQ(Count(), "2/12");
  EXPECT_EQ(panel->_itemList.size(), 12u);
}

TEST_F(CollectionPanel, ToastShowsItsTextThenHidesAfterItsTime) {
  // The sound manager comes first, because the toast plays its sound through that instance.
  eng::Instantiate(eng::Resources::LoadTemplate(SoundManager::kTemplatePath));
  eng::Object* root = eng::Instantiate(eng::Resources::LoadTemplate(AchievementToast::kManagerTemplatePath));
  ASSERT_NE(root, nullptr);
  auto* manager = root->Get<AchievementManager>();
  ASSERT_TRUE(manager && manager->toast);
  AchievementToast* toast = manager->toast.get();
  rt->StepFrames(1);

  CollectionSL::StageCleard(19);  // two unlocks: two toasts, one after the other
  ASSERT_NE(toast->achievementText.get(), nullptr);
  EXPECT_EQ(toast->achievementText->text(), "解锁角色：DIO");
  EXPECT_TRUE(toast->panel->IsActiveSelf());
  EXPECT_EQ(SoundManager::Instance()->AudioSourceSE->clip().name(), "toast");
  // By 0.4 seconds the slide in has ended at the shown height. The times in the notes below add up
  // from here: 0.4 + 5.1 = 5.5, then 10.5.
  rt->StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(eng::ui::RectOf(*toast->panel).anchoredPosition().y, AchievementToast::kShownY);

  rt->StepSeconds(5.1f);  // 5.5 s: the first has gone, the second is up
  EXPECT_EQ(toast->achievementText->text(), "解锁技能：时间停止");
  rt->StepSeconds(5.f);  // 10.5 s: sliding out
  // The off trigger has fired but the panel must stay active until the slide out ends, or the
  // toast would vanish at once.
  EXPECT_TRUE(toast->panel->IsActiveSelf());
  EXPECT_EQ(toast->lastTrigger(), "off");
  rt->StepSeconds(0.4f);
  EXPECT_FALSE(toast->panel->IsActiveSelf());
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(toast->sePlayCount(), 2);
}

}  // namespace
