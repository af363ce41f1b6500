/*
 * Wakes a stage's boss when the player first enters the trigger. The boss is a direct reference
 * or, failing that, is found by name at start; with neither, the trigger is still used up and the
 * intro still holds the player.
 */
#include "shell/stage/tt_cutscene.h"

#include "characters/player_control.h"
#include "core/ai.h"
#include "engine/anim/animator.h"
#include "shell/stage/stage_triggers.h"
#include "shell/stage/the_world_color_s.h"

void TTCutscene::OnStart() {
  if (boss || bossName.empty()) return;
  if (eng::Object* o = eng::FindByName(bossName)) boss = o->Get<AI>();
  if (!boss) eng::Log::Warning("TTCutscene: no boss named '" + bossName + "'", &object());
}

void TTCutscene::SetBoss(AI* b) {
  boss = b;
}

void TTCutscene::OnTriggerEnter(eng::Collider& c) {
  eng::Object* p = alreadyTriggered ? nullptr : PlayerObjectOf(c);
  if (!p) return;
  // Set before the branch, so one entry uses up the trigger with or without the intro.
  alreadyTriggered = true;
  AI* b = boss.get();
  if (!Cutscene) {
    if (b) b->BossIntroRebirth();
    return;
  }
  if (b) b->BossIntro();
  if (auto* pc = p->Get<PlayerControl>()) pc->Cutscene();
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("Intro");
}

void TTCutscene::SetColor(float f) {
  // A stage without the scenery manager keeps its look.
  if (eng::FindFirst<TheWorldColorS>()) TheWorldColorS::Instance()->SetColor(f);
}
