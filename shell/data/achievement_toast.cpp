/*
 * Builds the achievement toast and passes text, sound and triggers on to its parts. Create wires
 * up the canvas, panel, label and animator, and the manager template hands the result to an
 * AchievementManager, which drives it with "on" and "off".
 */
#include "shell/data/achievement_toast.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/achievement_manager.h"
#include "shell/menus/menu_animator.h"
#include "shell/menus/menu_builder.h"

namespace ui = eng::ui;

void AchievementToast::PlaySe() {
  // Counted even when no SoundManager exists to play the sound; the text and trigger are likewise
  // recorded without their targets.
  ++sePlays_;
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemSE(se);
}

void AchievementToast::SetText(const std::string& text) {
  text_ = text;
  if (ui::Text* t = achievementText.get()) t->SetText(text);
}

void AchievementToast::SetTrigger(const std::string& trigger) {
  lastTrigger_ = trigger;
  if (MenuAnimator* a = animator.get()) {
    a->SetTrigger(trigger);
  } else if (eng::Object* p = panel.get()) {
    p->SetActive(trigger == "on");  // no animation: just show or hide
  }
}

AchievementToast* AchievementToast::Create(eng::Object& parent) {
  eng::Object* canvas = MenuBuilder::Canvas("AchievementCanvas", 1000);
  canvas->SetParent(&parent, false);
  auto* toast = canvas->Add<AchievementToast>();
  auto* anim = canvas->Add<MenuAnimator>();

  ui::Image* box =
      MenuBuilder::Panel("Achievement", canvas, {0, kHiddenY}, {900, 120}, {0.16f, 0.22f, 0.38f, 0.96f});
  box->SetRaycastTarget(false);  // never blocks the screen below
  ui::RectTransform& r = ui::RectOf(box->object());
  // Anchor and pivot both sit at the top centre, so y is the panel's top edge relative to the
  // canvas top. At 220 the 120-high panel ends 100 above the screen; at -30 it hangs 30 below the
  // edge.
  r.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  r.SetPivot({0.5f, 1.f});
  r.SetAnchoredPosition({0, kHiddenY});
  MenuBuilder::Panel("Accent", &box->object(), {-440, 0}, {20, 120}, MenuBuilder::kAccent)
      ->SetRaycastTarget(false);
  ui::Text* text = MenuBuilder::Label("Text", &box->object(), "", {10, 0}, {840, 110}, 44.f);
  text->SetOutlineWidth(2.f);
  // Starts hidden until the first "on".
  box->object().SetActive(false);

  anim->AddClip({"on", &box->object(), true, {0, kHiddenY}, {0, kShownY}, kSlideSeconds});
  anim->AddClip({"off", &box->object(), false, {0, kShownY}, {0, kHiddenY}, kSlideSeconds});
  toast->achievementText = text;
  toast->animator = anim;
  toast->panel = &box->object();
  toast->se = eng::Resources::LoadClip("Audio/Placeholder/toast");
  return toast;
}

void AchievementToast::RegisterTemplate() {
  eng::Templates::Register(kManagerTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    auto* m = root.Add<AchievementManager>();
    m->toast = Create(root);
  });
}

namespace {
// The initializer runs the registration during static initialization, before any scene asks for
// the template.
const bool kTemplateRegistered = (AchievementToast::RegisterTemplate(), true);
}  // namespace
