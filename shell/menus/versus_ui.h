/*
 * Links each card to the screen that owns the choice: a cell keeps only its stage id and a
 * reference back, while VersusUI holds the selection that the panel and the confirm button share.
 * Object references may be unset, and the code checks each before using it.
 */
#pragma once
// The versus screen: 22 boss cards, all open, and an information panel with the chosen boss's
// picture, name and (for rated bosses) the six-value rating chart.
#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/data/records.h"
#include "shell/menus/menu_common.h"

class StandRadarChart;
class VersusUI;

class VersusCell : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> cardIcon;
  eng::Ref<eng::Object> clearGO;
  int cardID = -1;
  eng::Ref<VersusUI> versusUI;

  void UpdateContent(eng::SpritePtr icon, bool clear, int id, VersusUI* owner);
  void BtnCard();

  static constexpr const char* kTemplatePath = "UI/VersusCard";
  static void RegisterTemplate();
};

class VersusUI : public eng::Component {
 public:
  eng::AudioClip bgm;
  std::vector<eng::AudioClip> bossAnswer;  // by stage id
  eng::Ref<eng::ui::Image> bossImage;
  eng::Ref<eng::ui::Text> bossName;
  eng::Ref<eng::Object> info;
  eng::Ref<eng::Animator> bossInfo;
  // Panel parts switched on and off by SetRadar according to loadingType.
  std::array<eng::Ref<eng::Object>, 4> rbGo{};
  eng::Ref<StandRadarChart> radarChart;
  menu::RowPool pool;

  std::vector<int> stageGroup;
  // -1 until a card is clicked, which keeps BtnOK from starting anything.
  int stageID = -1;
  int curCard = -1;
  int loadingType = 0;
  // Points into the tables held by ReadAllText, not owned here; null until OnStart, and Stage then
  // returns null.
  const AllStageInfo* allStageInfo = nullptr;
  eng::Ref<eng::Object> go;
  // Overwritten by each StageClear call, so it holds only the last stage asked about.
  int stageResultsClearTime = 0;

  void OnCreate() override;
  void OnStart() override;
  virtual eng::Object* AddOneObjectToThePool();
  void Init();
  bool StageClear(int id);
  void SetStageInfo(int cardID);
  void BossInfoEnter();
  void BossInfoExit();
  void SetRadar();
  void BtnOK();
  void BtnBack();

 private:
  const StageInfo* Stage(int id) const;
};
