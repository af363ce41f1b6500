/*
 * Keeps the companion on the player's position every update and switches him off, without
 * destroying him, when his timer runs out.
 */
#include "characters/avdol/bedlam.h"

#include "core/burning_effect.h"
#include "core/damager.h"

void Bedlam::Init(eng::Object* player, bool buff, BurningExecutor* e) {
  playerTransform = player;
  if (!buff) return;
  for (const eng::Ref<Damager>& r : bullet)
    if (Damager* d = r.get()) d->buffExecutor = e;
}

void Bedlam::SetBulletsDamage(int damage) {
  for (const eng::Ref<Damager>& r : bullet)
    if (Damager* d = r.get()) d->damage = damage;
}

void Bedlam::StartExitRoutine() {
  activeCoroutine = StartRoutine(Exit());
}

void Bedlam::ReCoroutine(int atk) {
  SetBulletsDamage(atk);
  // Without this the earlier timer would keep running and put him out too soon.
  if (activeCoroutine) StopRoutine(activeCoroutine);
  StartExitRoutine();
}

void Bedlam::Fire(int atk) {
  SetBulletsDamage(atk);
  StartExitRoutine();
}

eng::Routine Bedlam::Exit() {
  co_await wfs;
  // Cleared first, so a finished routine is not stopped later.
  activeCoroutine = {};
  object().SetActive(false);
}

void Bedlam::Update() {
  if (eng::Object* p = playerTransform.get()) transform().SetPosition(p->transform().position());
}
