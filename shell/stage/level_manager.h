#pragma once
// The stage director of the "Level" scene: reads the stage row, starts its music, builds its map,
// arms the camera, makes the character a second later and runs the clock; owns the three stage-end
// events, of which only the first counts, and carries out victory and defeat.

#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "shell/data/records.h"
#include "shell/stage/lose_ui.h"
#include "shell/stage/not_built_ui.h"
#include "shell/stage/victory_ui.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr int kFixedCharacter = 2;  // stage rows with Player 2 play this character
  static constexpr float kMakePlayerDelay = 1.f;
  static constexpr float kVictoryDelay = 5.f;

  const AllStageInfo* allStageInfo = nullptr;
  int stageID = 0;
  eng::Ref<eng::Object> player;
  eng::Ref<VictoryUI> victoryUI;
  eng::Ref<LoseUI> loseUI;
  eng::Ref<NotBuiltUI> notBuiltUI;
  bool stageCleared = false;
  eng::AudioClip loseBgm;
  eng::Template StatsFPS;

  static inline eng::Event<> onVictory;
  static inline eng::Event<> onVictorySec5;
  static inline eng::Event<> onLose;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  eng::Object* GetPlayer() const { return player.get(); }
  // True when the stage had already ended; otherwise ends it now (and stops the clock).
  bool GameOver();
  // The stage is still being played: no stage-end event has been accepted (true with no director).
  static bool StageRunning();
  void OnVictory();
  void OnVictorySec5();
  void OnLose();
  void VictoryThen();
  void SetTimer();
  void InitStatsFPS();

  // The row being played; a default row when the stage id is not in the table.
  const StageInfo& row() const { return row_; }
  bool rowValid() const { return rowValid_; }

 private:
  eng::Routine MakePlayer();
  eng::Routine VictoryTime();
  // Nothing to play with: the stage cannot go on, so it ends as lost.
  void NoPlayer(const std::string& why);
  // The row names a map that is not made yet: the stage is over before it starts and says so.
  void NotBuilt();
  StageInfo row_;
  bool rowValid_ = false;
  bool notBuilt_ = false;
  eng::Event<>::Token victoryToken_ = 0, victory5Token_ = 0, loseToken_ = 0;
};
