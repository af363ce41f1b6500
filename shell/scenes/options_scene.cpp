#include "shell/scenes/options_scene.h"

#include "engine/core/engine.h"
#include "shell/audio/sound_manager.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/options_ui.h"
#include "shell/scenes/front_end.h"

void OptionsScene::Build() {
  // Opened on its own (a test, a tool), the screen still needs the managers the title scene makes.
  front_end::EnsureManagers();
  MenuBuilder::Camera();
  eng::Object* canvas = MenuBuilder::Canvas("OptionsCanvas");
  OptionsUI::CreateScreen(*canvas);
  front_end::FocusLayer();
}

void OptionsScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &OptionsScene::Build);
}

namespace {
const bool kRegistered = (OptionsScene::Register(), true);
}  // namespace
