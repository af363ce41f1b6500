#include "shell/scenes/autoplay_story.h"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/core/state_hash.h"
#include "engine/resources/resources.h"
#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/vantor_ui.h"
#include "shell/scenes/vantor_scene.h"
#include "shell/stage/level_manager.h"
#include "shell/stage/map_builder.h"

namespace {

constexpr int kStoryStages = 21;

// Stage -> a seed known to win it with character 0 where the road meets it. From stage 4 on the
// character has the skill that the win of stage 3 opens, so a single run's winner may lose there
// (stage 10's seed 1 does).
constexpr std::pair<int, uint32_t> kWinningSeeds[] = {
    {0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 3},  {6, 3},  {7, 2},  {8, 9},  {9, 3},  {10, 5},
    {11, 6}, {12, 2}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 4}, {18, 2}, {19, 1}, {20, 1},
};

// A runtime like the single autoplay run's, on the road's save.
eng::RuntimeConfig RoadRuntime(const std::filesystem::path& prefs) {
  eng::RuntimeConfig cfg;
  cfg.headless = true;
  cfg.frameTime = kAutoplayFrameTime;
  cfg.prefsPath = prefs;
  return cfg;
}

std::string StageName(int stage) {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) return {};
  const auto& rows = tables->AllStageInfo().stageInfos;
  return stage >= 0 && static_cast<size_t>(stage) < rows.size() ? rows[static_cast<size_t>(stage)].Name : "";
}

std::string Named(int stage) {
  const std::string name = StageName(stage);
  return "stage " + std::to_string(stage) + (name.empty() ? "" : " (" + name + ")");
}

// One visit to the story screen: it must open exactly the stage due, take it on confirm and let
// the character be picked. On success the save holds the choice and the result is empty.
std::optional<StoryRoadResult> VisitStoryScreen(const StoryRoadOptions& o, int due) {
  eng::Runtime rt(RoadRuntime(o.prefsPath));
  rt.LoadSceneNow(VantorScene::kName);
  rt.StepFrames(2);  // the list builds and restores its selection when the scene starts
  StoryRoadResult stop;
  stop.stage = due;
  VantorUI* screen = VantorUI::Instance();
  VantorStageList* list = eng::FindFirst<VantorStageList>();
  StageScrollView* view = list ? list->scrollView.get() : nullptr;
  if (!screen || !view) {
    stop.message = "the story screen did not build its stage list";
    return stop;
  }
  // On the road's save every stage before the due one is won, so the first open stage without a
  // clear time is the one the last win opened.
  int position = -1;
  for (size_t i = 0; i < list->stageGroup.size() && position < 0; ++i) {
    const int s = list->stageGroup[i];
    if (screen->IsStageUnlocked(s) && StageResultSL::GetStageClearTime(s) == StageResultSL::unclear)
      position = static_cast<int>(i);
  }
  if (position < 0 || list->stageGroup[static_cast<size_t>(position)] != due) {
    stop.message = position < 0
                       ? "the story screen opened no new stage where " + Named(due) + " was due"
                       : "the story screen opened " + Named(list->stageGroup[static_cast<size_t>(position)]) +
                             " where " + Named(due) + " was due";
    return stop;
  }
  view->SelectCell(position);
  rt.StepSeconds(StageScrollView::kScrollSeconds + 0.1f);
  screen->BtnOK();
  rt.StepSeconds(0.4f);  // the character panel slides in
  if (TempData::GetLevelType() != 0 || TempData::GetStageID() != due) {
    stop.message = "the story screen's confirm did not take " + Named(due);
    return stop;
  }
  // A stage whose map is not made yet would only show its notice: the road stops before it.
  const auto& rows = ReadAllText::Instance()->AllStageInfo().stageInfos;
  const std::string& map = rows[static_cast<size_t>(due)].Map;
  if (!eng::Resources::Exists(std::string(MapBuilder::kFolder) + map, {".json"})) {
    stop.end = StoryRoadEnd::notBuilt;
    stop.message = "the story road stops at " + Named(due) + ": it is not built yet (no map '" + map +
                   "'); it goes on from there once it is";
    return stop;
  }
  CharacterUI* panel = eng::FindFirst<CharacterUI>();
  CharacterCell* cell = panel && o.character >= 0 && o.character < CharacterUI::kCharacters
                            ? panel->characterCells[static_cast<size_t>(o.character)].get()
                            : nullptr;
  if (!cell) {
    stop.message = "the character panel has no cell for character " + std::to_string(o.character);
    return stop;
  }
  cell->BtnChar();
  rt.StepFrames(1);
  if (cell->locked || panel->characterID != o.character) {
    stop.end = StoryRoadEnd::locked;
    stop.message = "character " + std::to_string(o.character) +
                   " is still locked on the road's save before " + Named(due) + ": the story opens it later";
    return stop;
  }
  return std::nullopt;
}

const char* EndName(StoryRoadEnd e) {
  constexpr std::array<const char*, 5> kNames = {"finished", "not-built", "defeat", "locked", "fault"};
  return kNames[static_cast<size_t>(e)];
}

}  // namespace

uint32_t StoryRoadSeed(int stage) {
  for (auto [s, seed] : kWinningSeeds)
    if (s == stage) return seed;
  return 1;
}

StoryRoadResult RunStoryRoad(const StoryRoadOptions& o,
                             const std::function<void(const std::string&)>& onLine) {
  StoryRoadResult road;
  eng::StateHash folded;
  auto stop = [&](StoryRoadResult why) {
    road.end = why.end;
    road.stage = why.stage;
    road.message = std::move(why.message);
    road.hash = folded.value();
    return road;
  };
  auto finished = [&](int next) {
    StoryRoadResult done;
    done.end = StoryRoadEnd::finished;
    done.stage = next;
    done.message = "the story road won " + std::to_string(road.won) + " stages";
    return stop(std::move(done));
  };
  for (int stage = 0; stage < kStoryStages; ++stage) {
    std::optional<StoryRoadResult> refused = VisitStoryScreen(o, stage);
    // A shortened road still asks the screen for the next stage: its opening is the last check.
    if (road.won >= o.stages)
      return refused && refused->end == StoryRoadEnd::fault ? stop(std::move(*refused)) : finished(stage);
    if (refused) return stop(std::move(*refused));
    const uint32_t first = o.seed.value_or(StoryRoadSeed(stage));
    bool won = false;
    for (int t = 0; t < o.tries && !won; ++t) {
      AutoplayOptions run;
      run.stage = stage;
      run.character = o.character;
      run.seed = first + static_cast<uint32_t>(t);
      run.frames = o.frames;
      eng::Runtime rt(RoadRuntime(o.prefsPath));
      const AutoplayResult r = RunAutoplay(rt, run);
      onLine(FormatAutoplay(run, r));
      ++road.tries;
      road.frames += r.frames;
      folded.Add(r.hash);
      if (r.outcome != "victory") continue;
      // The win is carried out, and its time saved, when the boss falls; let a later one finish.
      const int settle = static_cast<int>((LevelManager::kVictoryDelay + 1.f) / kAutoplayFrameTime);
      for (int f = 0; f < settle && StageResultSL::GetStageClearTime(stage) == StageResultSL::unclear; ++f)
        rt.StepFrames(1);
      if (StageResultSL::GetStageClearTime(stage) == StageResultSL::unclear) {
        StoryRoadResult bad;
        bad.stage = stage;
        bad.message = Named(stage) + " was won but the save holds no clear time for it";
        return stop(std::move(bad));
      }
      road.clearTime += r.clearTime;
      won = true;
    }
    if (!won) {
      StoryRoadResult lost;
      lost.end = StoryRoadEnd::defeat;
      lost.stage = stage;
      lost.message = Named(stage) + " was lost on every try (" + std::to_string(o.tries) + " seeds from " +
                     std::to_string(first) + ")";
      return stop(std::move(lost));
    }
    ++road.won;
  }
  return finished(-1);
}

std::string FormatStoryRoad(int character, const StoryRoadResult& r) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
  const bool where = r.end != StoryRoadEnd::finished;
  return "story character=" + std::to_string(character) + " outcome=" + EndName(r.end) +
         (where ? " stage=" + std::to_string(r.stage) : "") + " won=" + std::to_string(r.won) +
         " tries=" + std::to_string(r.tries) + " frames=" + std::to_string(r.frames) +
         " clear=" + eng::FormatFloat(r.clearTime) + " hash=" + hash;
}
