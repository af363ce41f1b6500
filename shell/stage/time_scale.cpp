/*
 * Stops and restarts time in two separate ways. Pausing and resuming set the engine-wide scale and
 * the player's own lock, while the time stop leaves that scale alone, sweeps tagged objects and
 * then raises unitTheWorld with the new state. While the component is enabled, raising
 * onTimeScale1 resumes the game; token_ keeps that subscription so OnDisable can end it.
 */
#include "shell/stage/time_scale.h"

#include <string>

#include "characters/player_control.h"
#include "core/ai.h"
#include "core/bullet.h"
#include "engine/anim/animator.h"
#include "engine/prefs/prefs.h"
#include "shell/stage/moving_platform.h"

namespace {
// The character's pause lock (its actions are blocked while paused).
void CharacterTimeScale1(eng::Object* player, bool allow) {
  if (auto* pc = player ? player->Get<PlayerControl>() : nullptr) pc->TimeScale1(allow);
}

// A tag promises a component; an object that lacks it is skipped, and said so once per tag.
template <class T>
T* Promised(eng::Object& o, const char* tag) {
  T* c = o.Get<T>();
  if (!c)
    eng::Log::WarningOnce(std::string("TimeScale.tag.") + tag,
                          "TimeScale: '" + o.name() + "' is tagged \"" + tag + "\" but has no " +
                              eng::TypeName<T>() + "; the time stop skips it",
                          &o);
  return c;
}
}  // namespace

void TimeScale::OnEnable() {
  token_ = onTimeScale1.Join(this, [this] { TimeScale1(); });
}

void TimeScale::OnDisable() {
  onTimeScale1.Leave(token_);
}

void TimeScale::SetTimeScale0() {
  eng::Time::SetTimeScale(0.f);
  player = eng::FindWithTag("Player");
  // The player is looked up by tag on each call, so the lock goes to whoever carries the tag now;
  // with no player, only the engine scale changes.
  CharacterTimeScale1(player.get(), false);
  eng::Prefs::Save();  // a paused game may be closed from the task switcher
}

void TimeScale::SetTimeScale1() {
  eng::Time::SetTimeScale(1.f);
  player = eng::FindWithTag("Player");
  CharacterTimeScale1(player.get(), true);
}

void TimeScale::TheWorld() {
  // Set before the sweep and the event, so anything that asks GetTheWorldIng while reacting
  // already gets the new state.
  theWorldIng = true;
  Sweep(true);
  unitTheWorld.Raise(true);
}

void TimeScale::TheWorldExit() {
  theWorldIng = false;
  Sweep(false);
  unitTheWorld.Raise(false);
}

void TimeScale::Sweep(bool freeze) {
  const float speed = freeze ? 0.f : 1.f;
  for (eng::Object* o : eng::FindAllWithTag("Doodads"))
    if (auto* a = Promised<eng::Animator>(*o, "Doodads")) a->SetSpeed(speed);
  // This tag promises no component, so an object without an Animator is passed over without a
  // warning.
  for (eng::Object* o : eng::FindAllWithTag("TheWorldAnim"))
    if (auto* a = o->Get<eng::Animator>()) a->SetSpeed(speed);
  for (eng::Object* o : eng::FindAllWithTag("MovingPlatform"))
    if (auto* m = Promised<MovingPlatform>(*o, "MovingPlatform"))
      freeze ? m->SetSpeedTo0() : m->SetSpeedToInit();
  for (eng::Object* o : eng::FindAllWithTag("AI"))
    if (auto* ai = Promised<AI>(*o, "AI")) freeze ? ai->BeTheWorld(-1.f) : ai->BeTheWorldFalse();
  for (eng::Object* o : eng::FindAllWithTag("Bullet"))
    if (auto* b = Promised<Bullet>(*o, "Bullet")) freeze ? b->TheWorld() : b->TheWorldExit();
}
