/*
 * Assembles the stage in one pass: the lasting managers if absent, the camera, the input and HUD
 * templates, two canvases with their panels, and last the object that carries LevelManager. The
 * panels come before LevelManager because their pointers are handed to it as fields. Register
 * files Build under the scene's name and index, and a constant at the end of the code calls it
 * during program start.
 */
#include "shell/scenes/level_scene.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/achievement_manager.h"
#include "shell/data/achievement_toast.h"
#include "shell/data/read_all_text.h"
#include "shell/input/input_templates.h"
#include "shell/menus/character_panel.h"
#include "shell/menus/menu_builder.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/level_manager.h"
#include "shell/stage/lose_ui.h"
#include "shell/stage/stage_content.h"
#include "shell/stage/stats_fps.h"
#include "shell/stage/time_scale.h"
#include "shell/stage/victory_ui.h"

namespace {
// A template that does not load is skipped silently, so the rest of the stage is still built.
void Place(const char* path) {
  if (eng::Template t = eng::Resources::LoadTemplate(path)) eng::Instantiate(t);
}
}  // namespace

void LevelScene::Build() {
  // Opened straight from the command line or a test, the stage still needs the lasting managers
  // the title scene makes.
  if (!SoundManager::Instance()) Place(SoundManager::kTemplatePath);
  if (!ReadAllText::Instance()) eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  if (!AchievementManager::Instance()) Place(AchievementToast::kManagerTemplatePath);

  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(eng::Vec3(0, 0, CameraController::kDepth));
  auto* c = cam->Add<eng::Camera>();
  c->SetOrthographicSize(CameraController::kOrthographicSize);
  c->SetBackgroundColor(eng::Color(0.42f, 0.62f, 0.85f, 1.f));
  cam->Add<CameraController>();

  // The temporary string lives until Place returns, so the pointer from c_str() stays valid for
  // the whole call.
  Place(std::string(kInputManagerTemplate).c_str());
  Place("UI/HUD");
  Place("UI/FloatImg");
  Place("Managers/CommonEffectGunner");
  Place("Managers/ArtisticGunner");
  Place("UI/GameTimer");
  Place("UI/GameEvent");
  Place("UI/DialogueBox");
  // Any stage can see a time stop: several characters carry one.
  Place("Managers/TheWorldColorS");

  // Order 20 here against 30 for CharacterCanvas is what keeps the character panel above the pause
  // menu that opens it.
  eng::Object* canvas = MenuBuilder::Canvas("StageCanvas", 20);
  BuildPauseMenu(*canvas);
  VictoryUI* victory = BuildVictoryPanel(*canvas);
  LoseUI* lose = BuildLosePanel(*canvas);
  NotBuiltUI* notBuilt = BuildNotBuiltPanel(*canvas);
  // The pause menu's "change character" opens the character panel over the paused stage.
  eng::Object* panels = MenuBuilder::Canvas("CharacterCanvas", 30);
  character_panel::Create(*panels);

  eng::Object* managers = eng::CreateObject("LevelManagers");
  managers->Add<TimeScale>();
  auto* lm = managers->Add<LevelManager>();
  lm->victoryUI = victory;
  lm->loseUI = lose;
  lm->notBuiltUI = notBuilt;
  lm->loseBgm = eng::Resources::LoadClip("Bgm/Placeholder/lose");
  lm->StatsFPS = eng::Templates::Find(StatsFPS::kTemplatePath);
}

void LevelScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &LevelScene::Build);
}

namespace {
// The comma expression runs Register for its side effect and then yields true, the constant's
// value.
const bool kRegistered = (LevelScene::Register(), true);
}  // namespace
