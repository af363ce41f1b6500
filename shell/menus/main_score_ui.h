#pragma once
// The scores panel of the main menu: every story and versus stage with its best clear time, headed
// by the number of cleared stages and the sum of their times. Built on its first opening per visit.
#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "shell/data/records.h"
#include "shell/menus/menu_common.h"

class MainScoreUI : public eng::Component {
 public:
  static constexpr const char* kUncleared = "未通关";
  static constexpr const char* kRowTemplatePath = "UI/ScoreRow";

  std::vector<int> stageGroup;
  eng::Ref<eng::Object> go;
  bool inited = false;
  const AllStageInfo* allStageInfo = nullptr;
  int stageResultsClearTime = 0;
  std::string _name, _time;
  std::array<eng::Ref<eng::ui::Text>, 2> title{};
  int allCompleteness = 0;
  int allClearTime = 0;
  int stageResultsM = 0, stageResultsS = 0;
  std::string stageResultsString;
  menu::RowPool pool;

  void OnCreate() override;
  virtual eng::Object* AddOneObjectToThePool();

  void Init();
  void SetClearTime();
  void SetTitle();
  std::string IntToTime(int i);
  // The panel's close button (the scene's part).
  void Close();

  static void RegisterTemplate();
  // Builds the panel (hidden) under a canvas of the main menu.
  static MainScoreUI* CreatePanel(eng::Object& canvas);
};
