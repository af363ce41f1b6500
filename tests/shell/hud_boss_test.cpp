/*
 * Checks the boss half of the HUD: the id-to-name table, the second bar that stays hidden until it
 * is asked for, the trait button with its hover card, and the optional parts of a skill card. The
 * HudBoss tests need only the placed HUD, while HudTrait adds the skill tables and a fixed screen
 * size, because a trait is looked up by row and hovering goes through pointer positions. The last
 * test wires a cell by hand and feeds it a run of rows, each starting from the state the row
 * before left behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/render_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_system.h"
#include "shell/data/read_all_text.h"
#include "tests/shell/hud_fixture.h"

namespace {

using test::HudFixture;

class HudBoss : public HudFixture {};

TEST_F(HudBoss, NameTable) {
  const std::set<int> gaps = {8, 21, 22, 23, 24, 25, 26, 27, 34, 35, 52};
  EXPECT_EQ(Boss().bossNameDict.size(), 53u);
  // -1 to 62 is 64 ids; taking out the 11 gaps leaves 53, which matches the size above, so no key
  // can lie outside the tested range.
  for (int id = -1; id <= 62; ++id) EXPECT_EQ(Boss().bossNameDict.count(id), gaps.count(id) ? 0u : 1u) << id;

  struct Case {
    int id;
    const char* name;
    bool warns;
  } cases[] = {{-1, "", false},       {0, "阿布德尔", false}, {7, "荷爾•荷斯", false}, {8, "未知Boss", true},
               {19, "DIO", false},    {20, "DIO", false},     {21, "未知Boss", true},  {57, "Sans", false},
               {62, "洛克人", false}, {63, "未知Boss", true}, {-2, "未知Boss", true}};
  // Id -1 has an empty name yet counts as known, so it must not warn, while a gap such as 8 and
  // the ids past either end share the fallback name and log the id.
  for (const Case& c : cases) {
    eng::LogCapture log;
    EXPECT_EQ(Boss().GetHpSliderSetName(c.id), Boss().hpSlider.get()) << c.id;
    EXPECT_EQ(Boss().bossNameText->text(), c.name) << c.id;
    const std::string warning = "不存在id为" + std::to_string(c.id) + "的Boss名字";
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, warning), c.warns) << c.id;
  }
}

TEST_F(HudBoss, SecondBarShownOnRequest) {
  EXPECT_FALSE(Boss().mpSlider->object().IsActiveSelf());
  EXPECT_EQ(Boss().InitMpSlider(), Boss().mpSlider.get());
  EXPECT_TRUE(Boss().mpSlider->object().IsActiveSelf());
}

class HudTrait : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    eng::CreateObject("Tables")->Add<ReadAllText>();
    rt->GetService<eng::RenderSystem>().SetScreenSize(1920, 1080);
  }
  Trait& T() { return *Trait::Instance(); }
  // Moves the mouse onto (or off) the trait button.
  void Hover(bool on) {
    auto& uis = rt->GetService<eng::ui::UISystem>();
    // The corners are read from the laid-out rect, so the layout has to run first; corners 0 and 2
    // lie opposite each other, and their mean is the centre.
    uis.Layout();
    eng::Vec3 c[4];
    eng::ui::RectOf(T().btn->object()).GetWorldCorners(c);
    eng::Vec2 centre = (eng::Vec2(c[0]) + eng::Vec2(c[2])) * 0.5f;
    uis.PointerMove(0, on ? centre : eng::Vec2(5, 5));
  }
};

TEST_F(HudTrait, ButtonShowsTheTraitCardWhilePointedAt) {
  EXPECT_FALSE(T().btn->object().IsActiveSelf());
  T().BossTraitInit(116);
  T().BossTraitInit(116);  // a second call replaces the listeners instead of adding to them
  EXPECT_TRUE(T().btn->object().IsActiveSelf());
  CharSkillCell& cell = *T().charSkillCell;
  EXPECT_EQ(cell.textName->text(), "吸血鬼");
  EXPECT_EQ(cell.textDescription->text(), "Boss特性：每秒回复5点生命。");
  EXPECT_FALSE(cell.Cooldown->IsActiveSelf());
  EXPECT_FALSE(cell.Mana->IsActiveSelf());
  EXPECT_EQ(cell.icon->sprite(), eng::LoadSprite("CharSkill/116"));
  auto* relay = T().btn->object().Get<eng::ui::EventTrigger>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->onPointerEnter.Count(), 1u);

  // The button is already visible and the card filled, yet the card itself waits for the pointer.
  EXPECT_FALSE(T().card->IsActiveSelf());
  Hover(true);
  EXPECT_TRUE(T().card->IsActiveSelf());
  Hover(false);
  EXPECT_FALSE(T().card->IsActiveSelf());
}

TEST_F(HudTrait, RowOutsideTheTableIsLoggedAndNotShown) {
  eng::LogCapture log;
  T().BossTraitInit(500);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trait 500 is not in the skill table"));
  EXPECT_FALSE(T().btn->object().IsActiveSelf());
}

TEST_F(HudTrait, SkillCardContent) {
  eng::Object* o = eng::CreateObject("Cell");
  auto* cell = o->Add<CharSkillCell>();
  cell->textCooldown = eng::CreateObject("Cd")->Add<eng::ui::Text>();
  cell->Cooldown = &cell->textCooldown->object();
  cell->textMana = eng::CreateObject("Mp")->Add<eng::ui::Text>();
  cell->Mana = &cell->textMana->object();
  cell->imageCtrl = eng::CreateObject("Ctrl")->Add<eng::ui::Image>();
  cell->bgCtrl = &cell->imageCtrl->object();
  cell->imageCtrlSprite = {eng::LoadSprite("UI/Ctrl0"), eng::LoadSprite("UI/Ctrl1")};

  // Minus one hides a part and leaves its text alone: in the second row the cooldown still reads 5
  // from the first, and in the third the mana still reads 0 from the second. Zero mana counts as a
  // value and stays shown. The rows therefore depend on their order.
  struct Case {
    int cooldown, mana, ctrl;
    bool cdShown, mpShown, ctrlShown;
    const char *cdText, *mpText;
  } cases[] = {{5, 30, 1, true, true, true, "5", "30"},
               {-1, 0, -1, false, true, false, "5", "0"},
               {12, -1, 0, true, false, true, "12", "0"}};
  for (const Case& c : cases) {
    cell->UpdateContent(3, "n", "d", c.cooldown, c.mana, c.ctrl);
    EXPECT_EQ(cell->Cooldown->IsActiveSelf(), c.cdShown);
    EXPECT_EQ(cell->Mana->IsActiveSelf(), c.mpShown);
    EXPECT_EQ(cell->bgCtrl->IsActiveSelf(), c.ctrlShown);
    EXPECT_EQ(cell->textCooldown->text(), c.cdText);
    EXPECT_EQ(cell->textMana->text(), c.mpText);
    if (c.ctrlShown) {
      EXPECT_EQ(cell->imageCtrl->sprite(), cell->imageCtrlSprite[static_cast<size_t>(c.ctrl)]);
    }
  }
  // A control kind without a sprite keeps the old one and says so.
  eng::LogCapture log;
  cell->UpdateContent(3, "n", "d", 1, 1, 7);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  // The last row used control 0, so that sprite must remain although kind 7 lies past the two in
  // the list.
  EXPECT_EQ(cell->imageCtrl->sprite(), cell->imageCtrlSprite[0]);
}

}  // namespace
