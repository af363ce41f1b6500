/*
 * Gives a front-end scene its common start and finish: Begin secures the managers, then makes the
 * camera and the canvas the scene fills, and FocusLayer adds the focus frame. A manager is made
 * only when its Instance() is null, so those already alive are kept.
 */
#include "shell/scenes/front_end.h"

#include "engine/ui/rect_transform.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/achievement_manager.h"
#include "shell/data/achievement_toast.h"
#include "shell/data/read_all_text.h"
#include "shell/menus/menu_builder.h"

namespace {
eng::Ref<ReadAllText> g_madeTables;  // made during a scene build, before its creation hook ran
}  // namespace

ReadAllText& front_end::Tables() {
  EnsureManagers();
  if (ReadAllText* t = ReadAllText::Instance()) return *t;
  return *g_madeTables.get();
}

void front_end::EnsureManagers() {
  if (!SoundManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(SoundManager::kTemplatePath)) eng::Instantiate(t);
  // The second test matters when Begin and then Tables run in one build: Instance() may still be
  // null, and without it a second table object would be made.
  if (!ReadAllText::Instance() && !g_madeTables.get())
    g_madeTables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  if (!AchievementManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(AchievementToast::kManagerTemplatePath))
      eng::Instantiate(t);
}

eng::Object* front_end::Begin(const std::string& canvasName) {
  EnsureManagers();
  MenuBuilder::Camera();
  return MenuBuilder::Canvas(canvasName);
}

void front_end::FocusLayer() {
  eng::Object* canvas = MenuBuilder::Canvas("FocusCanvas", 100);
  eng::Object* o = eng::ui::CreateUIObject("FocusFrame", canvas);
  eng::ui::RectOf(*o).SetStretch();
  auto* frame = o->Add<eng::ui::FocusFrame>();
  frame->SetColor(MenuBuilder::kAccent);
}
