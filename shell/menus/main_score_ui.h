#pragma once
// The main menu's scores panel: lists each story and versus stage with its fastest clear, and on
// top how many stages are cleared and their times added up. Built on its first opening per visit.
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

  // Story stages 0 to 20, then the versus stages in card order.
  std::vector<int> stageGroup = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                 15, 16, 17, 18, 19, 20, 36, 37, 31, 45, 46, 32, 41, 30, 47,
                                 48, 43, 42, 28, 44, 29, 50, 51, 49, 40, 33, 38, 39};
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
