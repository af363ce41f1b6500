/*
 * Drives stage clears, the developer option and direct toast requests, then checks the stored
 * unlock flags against the toasts that went up. The fixture puts the manager and a recording toast
 * on one object, so each shown text is kept with its game time. Tests queue work, step the runtime
 * clock until the toasts have run out, and then compare texts, counts or start times.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/data/achievement_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/options_sl.h"
#include "tests/shell/data_fixture.h"

namespace {

// Remembers when each toast text went up.
class RecordingToast : public AchievementToast {
 public:
  // The base call keeps the normal toast behaviour. A repeated text gets its own entry, so the
  // size of shown counts showings, not distinct texts.
  void SetText(const std::string& text) override {
    AchievementToast::SetText(text);
    shown.emplace_back(eng::Time::time(), text);
  }
  std::vector<std::pair<float, std::string>> shown;
};

class Collection : public test::DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    Tables();
    eng::Object* o = eng::CreateObject("Achievements");
    manager = o->Add<AchievementManager>();
    // Manager and fixture share one toast, so what the manager shows is what the tests read back.
    manager->toast = toast = o->Add<RecordingToast>();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& [t, text] : toast->shown) out.push_back(text);
    return out;
  }
  // Lets every queued toast run out.
  void Drain() { rt->StepSeconds(5.3f * static_cast<float>(manager->QueuedCount() + 1) + 0.1f); }

  AchievementManager* manager = nullptr;
  RecordingToast* toast = nullptr;
};

TEST_F(Collection, FirstClearQueuesItsUnlocksInOrderAndOnlyOnce) {
  CollectionSL::StageCleard(20);
  // Three unlocks leave one toast up and two queued, so this steps 5.3 * 3 + 0.1 = 16 s, just past
  // the end of the third.
  Drain();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"解锁功能：通关记录", "解锁功能：制作名单", "解锁技能：压路机"}));
  EXPECT_TRUE(CollectionSL::GetIsUnlocked(CollectType::System, 0));
  EXPECT_TRUE(CollectionSL::GetIsUnlocked(CollectType::System, 1));
  EXPECT_TRUE(CollectionSL::GetIsUnlocked(CollectType::Skill, 16));
  EXPECT_EQ(toast->sePlayCount(), 3);
  EXPECT_EQ(toast->lastTrigger(), "off");

  // The flags are already set, so a second clear of the same stage must queue nothing.
  CollectionSL::StageCleard(20);
  CollectionSL::StageCleard(5);  // unlocks nothing
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(toast->shown.size(), 3u);

  // Setting a flag directly raises no toast: the count goes from 3 to 4 for the stage's unlock
  // alone.
  CollectionSL::SetIsUnlocked(CollectType::Character, 1);
  CollectionSL::StageCleard(1);
  Drain();
  EXPECT_EQ(Texts().back(), "解锁功能：收藏");
  EXPECT_EQ(toast->shown.size(), 4u);
}

TEST_F(Collection, DeveloperModeOpensReadersButNotTheFlags) {
  OptionsSL::GetOptions("BgmVolume");  // the title scene's first read
  OptionsSL::SaveOptions1(true);
  EXPECT_TRUE(CollectionSL::GetIsUnlockedCharacter(5));
  EXPECT_TRUE(CollectionSL::GetIsUnlockedSkill(70));
  EXPECT_TRUE(CollectionSL::GetIsUnlockedSystem(2));
  // The plain getter reads the stored flag, which developer mode leaves unset.
  EXPECT_FALSE(CollectionSL::GetIsUnlocked(CollectType::Character, 5));
  CollectionSL::StageCleard(11);  // still records and announces
  EXPECT_TRUE(CollectionSL::GetIsUnlocked(CollectType::Skill, 70));
  EXPECT_EQ(toast->shown.size(), 1u);
  OptionsSL::SaveOptions1(false);
  EXPECT_FALSE(CollectionSL::GetIsUnlockedCharacter(5));
  // Skill 70 stays open because clearing stage 11 stored its flag, while character 5 was open
  // through the option only.
  EXPECT_TRUE(CollectionSL::GetIsUnlockedSkill(70));
}

TEST_F(Collection, TitlesAndPrefixes) {
  const AllCollectData& data = Tables().AllCollectData();
  EXPECT_EQ(CollectionSL::GetTitle(data, {CollectType::System, 0}), "通关记录");
  EXPECT_EQ(CollectionSL::GetTitle(data, {CollectType::Character, 3}), "DIO");
  EXPECT_EQ(CollectionSL::GetTitle(data, {CollectType::Item, 0}), "未知成就");  // no item entries
  EXPECT_EQ(CollectionSL::GetTitle(data, {static_cast<CollectType>(7), 0}), "未知成就");
  const std::pair<int, const char*> prefixes[] = {
      {0, "解锁功能："}, {1, "解锁角色："}, {2, "解锁技能："}, {3, "解锁："}, {7, "解锁："}};
  for (auto [kind, prefix] : prefixes)
    EXPECT_EQ(CollectionSL::GetTipPrefix(static_cast<CollectType>(kind)), prefix);
}

// Five toasts, 5.3 s each, first in first out, carried over a scene load.
TEST_F(Collection, ToastsFollowOneAnotherAcrossSceneLoads) {
  eng::Scenes::Register("ToastNext", 60, [] { eng::CreateObject("scenery"); });
  for (int i = 0; i < 5; ++i) manager->EnqueueAchievement("t" + std::to_string(i));
  EXPECT_TRUE(toast->IsShown());
  EXPECT_EQ(manager->QueuedCount(), 4u);
  // This is past the first 5.3 s, so the scene load happens while the second toast is up.
  rt->StepSeconds(6.f);
  rt->LoadSceneNow("ToastNext");
  // Five toasts take 26.5 s: the last is still up at 26.4 s and gone at 26.6 s.
  rt->StepSeconds(20.4f);  // 26.4 s in all
  EXPECT_TRUE(manager->IsPlaying());
  rt->StepSeconds(0.2f);
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(toast->lastTrigger(), "off");

  ASSERT_EQ(toast->shown.size(), 5u);
  const float frame = 1.f / 60.f;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(toast->shown[i].second, "t" + std::to_string(i));
    // The tolerance is one frame for every toast, so delays must not add up along the queue: the
    // last is due at 21.2 s.
    EXPECT_NEAR(toast->shown[i].first, 5.3f * static_cast<float>(i), frame + 1e-4f) << i;
  }
}

TEST_F(Collection, SaveResetDropsWaitingToasts) {
  CollectionSL::StageCleard(20);
  // The reset empties the queue but leaves the toast on screen to run out, hence one showing.
  OptionsSL::ClearAllPrefs();
  EXPECT_EQ(manager->QueuedCount(), 0u);
  rt->StepSeconds(5.5f);
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(toast->shown.size(), 1u);
  EXPECT_FALSE(CollectionSL::GetIsUnlocked(CollectType::System, 0));
}

}  // namespace
