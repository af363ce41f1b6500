#include "shell/stage/time_scale.h"

#include "characters/player_control.h"
#include "core/ai.h"
#include "engine/anim/animator.h"

void TimeScale::OnEnable() {
  onTimeScale1Token_ = onTimeScale1.Join(this, [this] { TimeScale1(); });
}

void TimeScale::OnDisable() {
  onTimeScale1.Leave(onTimeScale1Token_);
}

void TimeScale::TellPlayer(bool time1) {
  player = eng::FindWithTag("Player");
  if (eng::Object* p = player.get())
    if (PlayerControl* pc = p->Get<PlayerControl>()) pc->TimeScale1(time1);
}

void TimeScale::SetTimeScale0() {
  eng::Time::SetTimeScale(0.f);
  TellPlayer(false);
}

void TimeScale::SetTimeScale1() {
  eng::Time::SetTimeScale(1.f);
  TellPlayer(true);
}

namespace {
void SetAnimatorSpeeds(const char* tag, float speed) {
  for (eng::Object* o : eng::FindAllWithTag(tag))
    if (eng::Animator* a = o->Get<eng::Animator>()) a->SetSpeed(speed);
}
}  // namespace

void TimeScale::TheWorld() {
  theWorldIng = true;
  SetAnimatorSpeeds("Doodads", 0.f);
  SetAnimatorSpeeds("TheWorldAnim", 0.f);
  for (eng::Object* o : eng::FindAllWithTag("AI"))
    if (AI* ai = o->Get<AI>()) ai->BeTheWorld(-1.f);
  unitTheWorld.Raise(true);
}

void TimeScale::TheWorldExit() {
  theWorldIng = false;
  SetAnimatorSpeeds("Doodads", 1.f);
  SetAnimatorSpeeds("TheWorldAnim", 1.f);
  for (eng::Object* o : eng::FindAllWithTag("AI"))
    if (AI* ai = o->Get<AI>()) ai->BeTheWorldFalse();
  unitTheWorld.Raise(false);
}
