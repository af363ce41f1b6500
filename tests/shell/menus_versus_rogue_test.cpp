// The versus cards and information panel, and the rogue entry cards and upgrade shop.
#include <gtest/gtest.h>

#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/menus/rogue_ui.h"
#include "shell/menus/stand_radar_chart.h"
#include "shell/menus/versus_ui.h"
#include "tests/shell/front_end_fixture.h"

namespace {

// The clear of stage 37 is stored before the screen opens, so just one card should carry a mark.
// FrontEnd::SetUp comes first because the save and the screen need its runtime.
class Versus : public test::FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    StageResultSL::StageCleard(37, 90);
    Open("Versus");
    ui = eng::FindFirst<VersusUI>();
    ASSERT_NE(ui, nullptr);
  }
  VersusUI* ui = nullptr;
};

TEST_F(Versus, CardsFollowTheVersusOrderWithTheirClearMarks) {
  // The list is in display order and is not sorted by id. Row 1 must hold card 37, the one cleared
  // in SetUp. The sizes are asserted equal first, because the loop indexes the rows by this list.
  const std::vector<int> order = {36, 37, 31, 45, 46, 32, 41, 30, 47, 48, 43,
                                  42, 28, 44, 29, 50, 51, 49, 40, 33, 38, 39};
  ASSERT_EQ(ui->pool.rows.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    eng::Object* row = ui->pool.rows[i].get();
    EXPECT_EQ(row->name(), "VersusCard-" + std::to_string(i));
    VersusCell* c = row->Get<VersusCell>();
    EXPECT_EQ(c->cardID, order[i]);
    EXPECT_EQ(c->clearGO->IsActiveSelf(), order[i] == 37) << order[i];
  }
}

TEST_F(Versus, ConfirmWaitsForACardAndTheInfoPanelShowsTheChosenBoss) {
  ui->BtnOK();
  rt->StepFrames(1);
  EXPECT_EQ(TempData::GetLevelType(), 0) << "nothing recorded before a card is picked";
  test::ClickOn(ui->pool.rows[0].get());
  rt->StepFrames(1);
  // The first card carries id 36, which is also its index in stageInfos, so the expected name and
  // ratings come from the same data the screen uses.
  const StageInfo& st = ReadAllText::Instance()->AllStageInfo().stageInfos[36];
  EXPECT_EQ(ui->stageID, 36);
  EXPECT_EQ(ui->bossName->text(), st.Name);
  EXPECT_TRUE(ui->info->IsActiveSelf());

  ui->BossInfoEnter();
  // The chart is read only after 0.4 s. On exit its data is back to six 6s at once, with no frame
  // stepped.
  rt->StepSeconds(0.4f);
  StandRadarChart* chart = ui->radarChart.get();
  // The vectors are compared item by item, so this order is the order of the chart's corners as
  // well as its values.
  const std::vector<int> expected = {st.DestructivePower, st.Speed,     st.Range,
                                     st.Persistence,      st.Precision, st.DevelopmentalPotential};
  EXPECT_EQ(chart->_radarData, expected);
  EXPECT_TRUE(ui->rbGo[0]->IsActiveSelf());
  EXPECT_FALSE(ui->rbGo[1]->IsActiveSelf());
  EXPECT_TRUE(ui->rbGo[2]->IsActiveSelf());
  EXPECT_FALSE(ui->rbGo[3]->IsActiveSelf());
  ui->BossInfoExit();
  EXPECT_EQ(chart->_radarData, std::vector<int>(6, 6));

  ui->SetStageInfo(32);  // loading type 1: the chart is left as it was
  ui->SetRadar();
  EXPECT_EQ(chart->_radarData, std::vector<int>(6, 6));
  EXPECT_TRUE(ui->rbGo[1]->IsActiveSelf());

  // The stage now comes from SetStageInfo(32) and not from a click. Confirm must record that
  // latest choice, 32, and not the 36 clicked earlier.
  ui->BtnOK();
  rt->StepFrames(1);
  EXPECT_EQ(TempData::GetLevelType(), 3);
  EXPECT_EQ(TempData::GetStageID(), 32);
}

// Opening is left to the tests and not done in SetUp, because gold, levels and options have to be
// stored before the screen is built.
class Rogue : public test::FrontEnd {
 protected:
  // Each call finds both screens again, so a test that reopens the scene doesn't keep pointers
  // into the old one.
  void OpenRogue() {
    Open("Rogue");
    screen = eng::FindFirst<RogueUI>();
    shop = eng::FindFirst<PowerUpsUI>();
    ASSERT_TRUE(screen && shop);
  }
  // The row index is the upgrade id. A part that doesn't exist reads as an empty string, the same
  // as a part with no text.
  std::string Row(int id, const char* part) {
    eng::Object* row = shop->pool.rows[static_cast<size_t>(id)].get();
    eng::Object* o = row->FindChild(part);
    return o ? o->Get<eng::ui::Text>()->text() : "";
  }
  // This hands back the button itself, so a test can click it, read whether it can be pressed, or
  // see whether it is shown.
  eng::ui::Button* Buy(int id) {
    return shop->pool.rows[static_cast<size_t>(id)]->Get<PowerUpsCell>()->btnPurchase.get();
  }
  RogueUI* screen = nullptr;
  PowerUpsUI* shop = nullptr;
};

TEST_F(Rogue, EntryCardsStartTheirStagesAndTheLightFollowsTheSavedCard) {
  OpenRogue();
  EXPECT_EQ(screen->cardLight->anchoredPosition(), screen->btnStage[0]->anchoredPosition());
  // Each pair is a card and the stage it starts. Card 0 comes last because the light starts on it:
  // in this order each click changes the saved card.
  const std::pair<int, int> cards[] = {{1, 24}, {2, 22}, {0, 21}};
  for (auto [card, stage] : cards) {
    Click("BtnStage" + std::to_string(card));
    EXPECT_EQ(TempData::GetRogueStage(), card);
    Click("BtnOK");
    EXPECT_EQ(TempData::GetLevelType(), 1);
    EXPECT_EQ(TempData::GetStageID(), stage) << "card " << card;
    rt->StepSeconds(0.4f);
    Key(eng::KeyCode::Escape);  // the character panel opened over the cards: close it
    rt->StepSeconds(0.4f);
  }
  Click("BtnStage2");
  OpenRogue();
  EXPECT_EQ(screen->cardLight->anchoredPosition(), screen->btnStage[2]->anchoredPosition());
}

TEST_F(Rogue, ShopRecomputesGoldFromLevelsAndRefusesTheTopLevel) {
  // The shown gold is the stored gold less the AllCost of the levels held: 200 - 50 = 150 at level
  // 1. Level 2 costs 100 more, which leaves 50, and that is short of the 150 for level 3.
  TempData::OnGetGold(200);
  TempData::SetRogueUpgradeLv(0, 1);  // AllCost of level 1: 50
  OpenRogue();
  Click("BtnPowerUps");
  rt->StepSeconds(0.4f);
  ASSERT_EQ(shop->pool.rows.size(), 10u);
  EXPECT_EQ(shop->textGold->text(), "150");
  EXPECT_EQ(Row(0, "Cost"), "100");
  EXPECT_EQ(Row(0, "TextDescription"), "最大生命 +15 至 <color=#52dd71>最大生命 +30</color>");
  test::ClickOn(&Buy(0)->object());
  rt->StepFrames(1);
  EXPECT_EQ(TempData::GetRogueUpgradeLv(0), 2);
  EXPECT_EQ(TempData::GetRogueGold(), 200) << "buying never spends the stored gold";
  EXPECT_EQ(shop->textGold->text(), "50");
  EXPECT_FALSE(Buy(0)->interactable()) << "the next level costs 150";

  // At the top level: no price, no button, and a purchase is refused.
  TempData::SetRogueUpgradeLv(0, 9);  // above the table's top (5): read as 5
  // The level was written straight to the store, past the shop, so the gold text and the rows have
  // to be refreshed by hand.
  shop->RefreshGold();
  shop->RefreshAllCell();
  EXPECT_EQ(shop->GetLv(0), 5);
  // The total for level 5 is 800, so the shown gold is -600. It is not held at zero.
  EXPECT_EQ(shop->textGold->text(), std::to_string(200 - 800));
  EXPECT_EQ(Row(0, "Cost"), "");
  EXPECT_FALSE(Buy(0)->object().IsActiveSelf());
  // The button is hidden, so the method is called directly to show that it refuses by itself. The
  // stored 9 stays as it is and is not cut down to 5.
  shop->CellLvUp(0);
  EXPECT_EQ(TempData::GetRogueUpgradeLv(0), 9) << "nothing bought past the top";

  // With every level back at 0 nothing counts as spent, so the full 200 shows again.
  Click("BtnReset");
  EXPECT_EQ(shop->textGold->text(), "200");
  for (int id = 0; id < 10; ++id) EXPECT_EQ(TempData::GetRogueUpgradeLv(id), 0);
}

TEST_F(Rogue, DeveloperModeMakesEveryLevelAffordable) {
  OptionsSL::SaveOptions1(true);
  OpenRogue();
  // No gold was stored, so only the option can make the button usable. The first level costs 50,
  // which takes the shown gold from 0 to -50.
  shop->UiSwitch(true);
  rt->StepFrames(1);
  EXPECT_TRUE(Buy(0)->interactable());
  shop->CellLvUp(0);
  EXPECT_EQ(shop->textGold->text(), "-50");
}

}  // namespace
