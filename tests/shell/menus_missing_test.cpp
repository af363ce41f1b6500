// Scene content that is missing is reported and what needs it is left out, never a crash.
#include <gtest/gtest.h>

#include "engine/backend/open_url.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/hud/char_skill_cell.h"
#include "shell/menus/char_skill_ui.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/main_ui.h"
#include "shell/menus/vantor_ui.h"
#include "tests/shell/front_end_fixture.h"

namespace {

class Missing : public test::FrontEnd {};

TEST_F(Missing, AMainMenuWithoutItsButtonsNamesEachAndKeepsGoing) {
  // The scene holds nothing but the menu component, so each of its lookups by name fails.
  eng::Scenes::Register("BareMain", -1, [] { eng::CreateObject("MainUI")->Add<MainUI>(); });
  eng::LogCapture log;
  Open("BareMain");
  // One error for each menu button: Vantor, Versus, Rogue, Options, Collection, Score and Credits.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 7);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "MainUI: the scene has no object named 'BtnScore'; what needs it stays disabled"));
  MainUI* m = eng::FindFirst<MainUI>();
  ASSERT_NE(m, nullptr);
  m->OnBtnScore();  // no panel set either: reported, nothing opens
  m->OnBtnCollection();
  rt->StepFrames(2);
  EXPECT_EQ(eng::ActiveSceneName(), "BareMain");
}

TEST_F(Missing, FewerVoicesOrSkillsThanNeededAreReportedAndSkipped) {
  Open("Vantor");
  VantorUI* v = VantorUI::Instance();
  // Leaves entries 0 to 2, so asking for 10 is out of range. The log capture starts after the
  // scene has opened and sees only what the calls below report.
  v->bossAnswer.resize(3);
  eng::LogCapture log;
  v->PlayAnswer(10);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "VantorUI: bossAnswer has 3 entries, none for 10; skipped"));

  CharacterUI* c = eng::FindFirst<CharacterUI>();
  c->charAnswer.clear();
  // Opening the panel has to step over this empty cell, and the pick of character 6 must be stored
  // although no voice is left to play.
  c->characterCells[5] = nullptr;
  CharacterUI::onUiSwitch.Raise(0);
  c->SetChar(6);  // no voice for it: the pick still counts
  rt->StepFrames(1);
  EXPECT_EQ(TempData::GetCharacterID(), 6);

  eng::Object* card = eng::CreateObject("Card");
  CharSkillCell* cell = card->Add<CharSkillCell>();
  // Drops the earlier reports, so the count of 1 belongs to the failed fill alone. The false
  // result tells the caller that the card was not filled.
  log.Clear();
  EXPECT_FALSE(FillSkillCard(*cell, ReadAllText::Instance()->AllCharSkill(), 999));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  // -1 stands for no skill. It covers a slot missing from the table as well as a slot that exists
  // with an empty candidate list.
  EXPECT_EQ(CharSkillUI::SlotSkill(ReadAllText::Instance()->AllCharSlot(), 40, 0), -1) << "no such slot";
  EXPECT_EQ(CharSkillUI::SlotSkill(ReadAllText::Instance()->AllCharSlot(), 0, 0), -1)
      << "slot 0 has no candidates";
}

// No runtime is needed, since the check looks only at the text. It takes http or https followed by
// something, and turns down other schemes, bare paths, an empty string, a scheme with nothing
// after it and an address with a space.
TEST(OpenUrl, OnlyWebAddressesAreHandedOn) {
  const std::pair<const char*, bool> cases[] = {{"https://example.org/a?b=1", true},
                                                {"http://example.org", true},
                                                {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false},
                                                {"https://", false},
                                                {"https://a b", false},
                                                {"", false},
                                                {"/usr/bin/xterm", false}};
  for (auto [url, ok] : cases) EXPECT_EQ(eng::IsWebAddress(url), ok) << url;
}

}  // namespace
