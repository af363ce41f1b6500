/*
 * Carries a stage from its table row to its end. OnStart finds the row for the stored stage id,
 * builds its map, starts MakePlayer and sets the clock's mode; the clock begins to run when
 * MakePlayer has waited and finished. Victory, delayed victory and defeat arrive as static events,
 * and GameOver lets the first one through and drops the rest. The winning path ends in
 * VictoryThen, which records the result, and the losing path in OnLose.
 */
#include "shell/stage/level_manager.h"

#include <string>

#include "characters/player_control.h"
#include "characters/player_kits.h"
#include "engine/prefs/prefs.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/options_sl.h"
#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/input/control_manager.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/lose_ui.h"
#include "shell/stage/map_builder.h"
#include "shell/stage/victory_ui.h"

namespace {
void ControlOff() {
  if (ControlManager* c = ControlManager::Instance()) c->ControlOff();
}
}  // namespace

void LevelManager::OnEnable() {
  // The events are static and outlive this director, so the tokens are kept for OnDisable to leave
  // them again.
  victoryToken_ = onVictory.Join(this, [this] { OnVictory(); });
  victory5Token_ = onVictorySec5.Join(this, [this] { OnVictorySec5(); });
  loseToken_ = onLose.Join(this, [this] { OnLose(); });
}

void LevelManager::OnDisable() {
  onVictory.Leave(victoryToken_);
  onVictorySec5.Leave(victory5Token_);
  onLose.Leave(loseToken_);
}

void LevelManager::OnStart() {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  allStageInfo = &tables->AllStageInfo();
  stageID = TempData::GetStageID();
  const auto& rows = allStageInfo->stageInfos;
  rowValid_ = stageID >= 0 && stageID < static_cast<int>(rows.size());
  if (rowValid_) {
    row_ = rows[stageID];
    // Maps are data files: a row whose file is not there yet is a stage still to be made.
    if (!eng::Resources::Exists(std::string(MapBuilder::kFolder) + row_.Map, {".json"})) {
      // NotBuilt ends the stage, and returning here skips MakePlayer, so no character appears and
      // the clock is not started.
      NotBuilt();
      return;
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBGM(row_.StageBGM);
    eng::Instantiate(MapBuilder::Load("Map/" + row_.Map));
  } else {
    eng::Log::Error("LevelManager: stage " + std::to_string(stageID) + " is not in the stage table (" +
                        std::to_string(rows.size()) + " rows)",
                    &object());
  }
  if (CameraController* cam = CameraController::Instance()) cam->UpdateCameraTrigger();
  // The routine waits before it touches the clock, so SetTimer below has set the mode by the time
  // timing is switched on.
  StartRoutine(MakePlayer());
  SetTimer();
  InitStatsFPS();
}

void LevelManager::SetTimer() {
  GameTimer* timer = GameTimer::Instance();
  if (!timer) return;
  // The argument's type picks the overload: the comparison yields a bool and so selects the
  // stopwatch, while an int would start a countdown.
  if (row_.TimerType == 1)
    timer->TimerInit(row_.Countdown);
  else
    timer->TimerInit(OptionsSL::GetOptions("LevelTimerOn") == 1);
}

void LevelManager::InitStatsFPS() {
  if (OptionsSL::GetOptions("TargetFrameRateOn") == 1 && StatsFPS) eng::Instantiate(StatsFPS);
}

eng::Routine LevelManager::MakePlayer() {
  co_await eng::Wait{kMakePlayerDelay};
  if (!rowValid_) {
    NoPlayer("no stage row to play");
    co_return;
  }
  // Player 1 makes no character, 2 makes the fixed one at a fixed spot, and other values make the
  // chosen one at the respawn point. Only that last case fills the player reference here.
  if (row_.Player != 1) {
    if (row_.Player == 2) {
      if (eng::Template t = PlayerKits::LoadTemplate(kFixedCharacter))
        eng::Instantiate(t, eng::Vec3(2.f, 4.f, 0.f));
    } else {
      int id = TempData::GetCharacterID();
      const PlayerKit* kit = PlayerKits::Find(id);
      if (!kit) {
        NoPlayer("character id " + std::to_string(id) + " is outside 0-13");
        co_return;
      }
      eng::Template t = PlayerKits::LoadTemplate(id);
      if (!t) {
        NoPlayer("no template '" + std::string(kit->templatePath) + "'");
        co_return;
      }
      player = eng::Instantiate(t, eng::Vec3(TempData::GetRespawnPoint(), 0.f));
    }
    if (CameraController* cam = CameraController::Instance()) cam->FindHero();
  }
  // A stage that ended in its first second keeps its clock stopped.
  if (!stageCleared)
    if (GameTimer* timer = GameTimer::Instance()) timer->timing = true;
}

void LevelManager::NotBuilt() {
  eng::Log::Warning("LevelManager: stage " + std::to_string(stageID) + " (" + row_.Name + ") has no map '" +
                        row_.Map + "' yet; showing the notice",
                    &object());
  notBuilt_ = true;
  // Ends the stage directly rather than through onLose, so the defeat panel and its music stay out
  // while later end events are still dropped.
  GameOver();
  ControlOff();
  if (NotBuiltUI* n = notBuiltUI.get()) n->Show(row_.Name);
}

void LevelManager::NoPlayer(const std::string& why) {
  eng::Log::Error(
      "LevelManager: stage " + std::to_string(stageID) + " cannot start: " + why + "; the stage ends as lost",
      &object());
  // Through the event, as every other loss: whoever watches the stage's end hears this one too.
  onLose.Raise();
}

bool LevelManager::GameOver() {
  if (stageCleared) return true;
  stageCleared = true;
  if (GameTimer* timer = GameTimer::Instance()) timer->StageEnded();
  return false;
}

bool LevelManager::StageRunning() {
  LevelManager* lm = eng::FindFirst<LevelManager>();
  return !lm || !lm->stageCleared;
}

void LevelManager::OnVictory() {
  if (!GameOver()) VictoryThen();
}

void LevelManager::OnVictorySec5() {
  // The stage counts as ended before the wait begins, so a defeat during those seconds can no
  // longer change the outcome.
  if (!GameOver()) StartRoutine(VictoryTime());
}

eng::Routine LevelManager::VictoryTime() {
  // The number counted down has to agree with kVictoryDelay, or the victory panel would not arrive
  // as the count ends.
  if (GameTimer* timer = GameTimer::Instance()) timer->PlayCountdown(5);
  co_await eng::Wait{kVictoryDelay};
  VictoryThen();
}

void LevelManager::OnLose() {
  if (GameOver()) return;
  if (!row_.CustomLoseBgm)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayGameOverBgm(loseBgm);
  if (LoseUI* ui = loseUI.get()) ui->OnLose();
  ControlOff();
  eng::Prefs::Save();  // the end of a play must survive the app being killed on this screen
}

void LevelManager::VictoryThen() {
  if (VictoryUI* ui = victoryUI.get()) ui->OnVictory();
  ControlOff();
  if (eng::Object* p = player.get())
    if (auto* pc = p->Get<PlayerControl>()) pc->OnVictory();
  CollectionSL::StageCleard(stageID);
  if (GameTimer* timer = GameTimer::Instance())
    StageResultSL::StageCleard(stageID, timer->GetBeatTime(stageID));
  // Saved after both records are updated, so that this win is part of what is written.
  eng::Prefs::Save();
}
