#pragma once
// The story screen: 21 stages in a snapping list, each open once the stage before it is cleared
// (or cleared itself, or in developer mode). Confirm records the stage and opens the character panel.
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/data/records.h"
#include "shell/menus/stage_scroll_view.h"

class VantorUI : public Singleton<VantorUI> {
 public:
  eng::AudioClip bgm;
  int stageID = 0;
  const AllStageInfo* allStageInfo = nullptr;
  bool allUnlock = false;
  bool alreadyCheckAllUnlock = false;
  std::vector<eng::AudioClip> bossAnswer;  // by story stage id; entries may be empty

  void OnStart() override;
  void SetStage(int id) { stageID = id; }
  bool IsStageUnlocked(int id);
  std::string GetName(int id);
  void PlayAnswer(int id);
  void BtnOK();
  void BtnBack();

 private:
  const AllStageInfo& Stages();
};

class VantorStageList : public eng::Component {
 public:
  std::vector<int> stageGroup;
  eng::Ref<StageScrollView> scrollView;

  void OnCreate() override;
  void OnStart() override;
  void OnSelectionChanged(int index);
};

class VantorStageCell : public eng::ui::ScrollCell {
 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::ui::Button> button;
  eng::Ref<eng::Object> cardUnlock, cardLock;
  eng::Ref<eng::ui::Image> icon;
  eng::Ref<eng::ui::Text> textName;
  eng::Ref<eng::Object> clear;
  float currentPosition = 0.f;

  void OnStart() override;
  void OnEnable() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  static constexpr const char* kTemplatePath = "UI/StoryStageCard";
  static void RegisterTemplate();

 private:
  StageScrollView* View() const;
  bool joined_ = false;
};
