#include "shell/scenes/options_scene.h"

#include "engine/core/engine.h"
#include "shell/audio/sound_manager.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/options_ui.h"

void OptionsScene::Build() {
  // Opened on its own (a test, a tool), the screen still needs the sound hub the title scene makes.
  if (!SoundManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(SoundManager::kTemplatePath)) eng::Instantiate(t);
  MenuBuilder::Camera();
  eng::Object* canvas = MenuBuilder::Canvas("OptionsCanvas");
  OptionsUI::CreateScreen(*canvas);
}

void OptionsScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &OptionsScene::Build);
}

namespace {
const bool kRegistered = (OptionsScene::Register(), true);
}  // namespace
