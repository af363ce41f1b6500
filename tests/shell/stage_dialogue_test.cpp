/*
 * Checks the dialogue table as data, then plays lines through a box built from its template. A
 * started line sets the text and switches the animator on; when its seconds run out the next line
 * of the chain follows, or the box switches off. The tests step scaled time in frames of 0.1 s and
 * look just before and just after each change, so a line's length is pinned from both sides.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/data/options_sl.h"
#include "shell/stage/dialogue_box.h"
#include "tests/support/headless.h"

namespace {

class StageDialogue : public test::Headless {
 protected:
  // The frame after instantiation lets the new box start before a test gives it a line.
  void SetUp() override {
    Start(0.1f);
    box = eng::Instantiate(eng::Templates::Find(DialogueBox::kTemplatePath))->GetInChildren<DialogueBox>();
    rt->StepFrames(1);
  }
  std::string Shown() const { return box->DialogueText->text(); }
  std::string State() const { return box->animator->CurrentStateName(); }
  // Only for ids that have a line: Line returns null for gaps in the table, such as 15.
  static std::string TextOf(int id) { return DialogueBox::Line(id)->text; }
  DialogueBox* box = nullptr;
};

TEST_F(StageDialogue, EveryLineOfTheTableIsThere) {
  EXPECT_EQ(DialogueBox::AllLines().size(), 290u);
  std::set<std::string> texts;
  double seconds = 0.0;
  int opening = 0;
  for (const DialogueLine& l : DialogueBox::AllLines()) {
    seconds += l.seconds;
    opening += l.opens ? 1 : 0;
    EXPECT_GE(l.id, 0);
    EXPECT_LE(l.id, 549);
    EXPECT_GT(l.seconds, 0.f);
    EXPECT_FALSE(std::string(l.text).empty()) << l.id;
    // A chain must not point into a gap, or it would break off in the middle.
    if (l.next != DialogueBox::kNoLine) {
      EXPECT_NE(DialogueBox::Line(l.next), nullptr) << l.id;
    }
    texts.insert(l.text);
  }
  EXPECT_EQ(texts.size(), 288u);  // two pairs share their words
  // Every line's time on screen together: any single line off by a hundredth shows here.
  EXPECT_NEAR(seconds, 1079.2, 0.005);
  EXPECT_EQ(opening, 218);  // 217 chain heads and single lines, and 442
  EXPECT_EQ(TextOf(342), TextOf(524));
  EXPECT_EQ(TextOf(433), TextOf(435));
  EXPECT_EQ(TextOf(3), "都做不到");
  EXPECT_EQ(TextOf(32), "拉里荷");
  EXPECT_EQ(TextOf(56), "老板！");
  EXPECT_EQ(DialogueBox::Line(15), nullptr);
  EXPECT_EQ(DialogueBox::Line(550), nullptr);
  EXPECT_EQ(DialogueBox::Line(-1), nullptr);
  EXPECT_EQ(DialogueBox::Line(151)->next, 160);  // chains that skip ids
  EXPECT_EQ(DialogueBox::Line(171)->next, 173);
  EXPECT_TRUE(DialogueBox::Line(442)->opens);
  EXPECT_FALSE(DialogueBox::Line(443)->opens);
}

TEST_F(StageDialogue, AChainShowsItsLinesInTurnAndCloses) {
  box->StartDialogue(1);  // frames of 0.1 s from here
  rt->StepFrames(19);
  EXPECT_EQ(Shown(), TextOf(1));
  EXPECT_EQ(State(), "on");
  rt->StepFrames(1);  // 2 s
  EXPECT_EQ(Shown(), TextOf(2));
  rt->StepFrames(49);
  EXPECT_EQ(Shown(), TextOf(2));
  rt->StepFrames(1);  // 5 s later
  EXPECT_EQ(Shown(), TextOf(3));
  rt->StepFrames(9);
  EXPECT_EQ(State(), "on");
  rt->StepFrames(2);  // 1 s after line 3, and the close's own frame
  EXPECT_EQ(State(), "off");
}

TEST_F(StageDialogue, ANewLineCutsTheChain) {
  box->StartDialogue(1);
  rt->StepSeconds(1.f);
  box->StartDialogue(6);
  rt->StepSeconds(1.9f);
  EXPECT_EQ(Shown(), TextOf(6));
  EXPECT_EQ(State(), "on");
  rt->StepSeconds(0.2f);
  EXPECT_EQ(State(), "off");
  rt->StepSeconds(6.f);
  EXPECT_EQ(Shown(), TextOf(6));  // lines 2 and 3 never come
}

TEST_F(StageDialogue, AnUnknownIdClosesTheCutLineAndSaysSoOnce) {
  eng::LogCapture log;
  box->StartDialogue(1);
  rt->StepSeconds(0.5f);
  box->StartDialogue(15);
  // The repeat is deliberate: two requests for the same missing id must leave a single warning in
  // the log.
  box->StartDialogue(15);
  rt->StepSeconds(0.3f);
  EXPECT_EQ(State(), "off");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  rt->StepSeconds(10.f);
  // Closing keeps the old words in the text field, and the long wait shows that the rest of the
  // cut chain is dropped too.
  EXPECT_EQ(Shown(), TextOf(1));
  EXPECT_EQ(State(), "off");
}

TEST_F(StageDialogue, PauseHoldsTheLineOnScreen) {
  box->StartDialogue(0);
  rt->StepSeconds(1.f);
  eng::Time::SetTimeScale(0.f);
  // Frames go on but scaled time stands still. Were these 5 s counted, the line would be over,
  // since 1 s before and 1.6 s after the pause are enough to close it.
  rt->StepSeconds(5.f);
  EXPECT_EQ(State(), "on");
  eng::Time::SetTimeScale(1.f);
  rt->StepSeconds(1.6f);
  EXPECT_EQ(State(), "off");
}

TEST_F(StageDialogue, SwitchedOffInTheSettingsNothingChanges) {
  Start(0.1f);  // a new scene whose box reads the setting when it starts
  // Saved before the box is created, because a box that is already running would not take up the
  // change. The test therefore uses its own box instead of the fixture's.
  OptionsSL::SaveOptions(5, 5, true, true, false, false);
  eng::Object* o = eng::Instantiate(eng::Templates::Find(DialogueBox::kTemplatePath));
  rt->StepFrames(1);
  DialogueBox* off = o->GetInChildren<DialogueBox>();
  ASSERT_NE(off, nullptr);
  off->StartDialogue(1);
  off->StartDialogueCustom("测试");
  rt->StepFrames(2);
  EXPECT_EQ(off->DialogueText->text(), "");
  EXPECT_EQ(off->animator->CurrentStateName(), "off");
}

TEST_F(StageDialogue, CustomTextClosesAfterTwoAndAHalfSeconds) {
  box->StartDialogueCustom("自定义");
  rt->StepFrames(1);
  EXPECT_EQ(Shown(), "自定义");
  EXPECT_EQ(box->text, "");  // the field keeps the last line of the table
  // With the one frame above this makes 2.4 s, just short of the limit; the next step goes to 2.7
  // s, just past it.
  rt->StepSeconds(2.3f);
  EXPECT_EQ(State(), "on");
  rt->StepSeconds(0.3f);
  EXPECT_EQ(State(), "off");
}
}  // namespace
