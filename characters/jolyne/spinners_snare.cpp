/*
 * Places the two webs, giving each its damage and slow through ArmWeb just before it is switched
 * on. SpinnersSnare moves one strand to each new point, while SpinnersSnareEX centres its web on
 * the camera and times it with a routine. SetDmg only stores the values, so a web already up keeps
 * its old ones until the next Fire.
 */
#include "characters/jolyne/spinners_snare.h"

#include "characters/jolyne/jolyne.h"
#include "core/control_effects.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "engine/anim/animator.h"

namespace {
constexpr float kWebFactor = 0.5f;
}  // namespace

void ArmWeb(eng::Object& web, int damage, UpheavalExecutor* slow) {
  Damager* d = web.Get<Damager>();
  if (!d) d = web.GetInChildren<Damager>(true);
  if (!d) return;
  d->damage = damage;
  d->buffExecutor = slow;
}

void SpinnersSnare::SetDmg(float atk, UpheavalExecutor* slow) {
  // Halves go to the even neighbour: an attack of 25 gives 12.5 and so 12, while 27 gives 13.5 and
  // so 14.
  weblDmg = RoundDamage(atk * kWebFactor, Rounding::HalfEven);
  upheavalExecutor = slow;
}

void SpinnersSnare::Fire(eng::Vec2 point) {
  if (!go)
    if (SimpleObjectPooler* p = webPooler.get()) go = p->GetPooledGameObject();
  eng::Object* web = go.get();
  if (!web) return;
  web->transform().SetPosition(eng::Vec3(point, 0.f));
  ArmWeb(*web, weblDmg, upheavalExecutor.get());
  web->SetActive(true);
}

void SpinnersSnare::GoActiveFalse() {
  if (eng::Object* web = go.get()) web->SetActive(false);
}

void SpinnersSnareEX::SetDmg(float atk, UpheavalExecutor* slow) {
  weblDmg = RoundDamage(atk * kWebFactor, Rounding::HalfEven);
  upheavalExecutor = slow;
}

void SpinnersSnareEX::Fire() {
  // A recast must stop the old routine, or its fade would strike the new web: recast after 4
  // seconds, it would play disappear only half a second later.
  if (running_) {
    StopRoutine(webRoutine);
    running_ = false;
    if (eng::Object* web = go.get()) web->SetActive(false);
  }
  if (!go && webL) go = eng::Instantiate(webL, eng::Vec3(0.f));
  eng::Object* web = go.get();
  if (web) {
    web->transform().SetPosition(eng::Vec3(Jolyne::CameraCentre(), 0.f));
    ArmWeb(*web, weblDmg, upheavalExecutor.get());
    web->SetActive(true);
    if (eng::Animator* a = web->Get<eng::Animator>()) a->Play("webL");
  }
  webRoutine = StartRoutine(Web());
}

void SpinnersSnareEX::OnDisable() {
  // Its routine dies with it; a web left up would block the strands for good.
  running_ = false;
  exIng = false;
}

eng::Routine SpinnersSnareEX::Web() {
  running_ = true;
  exIng = true;
  co_await wfs;
  if (eng::Object* web = go.get())
    if (eng::Animator* a = web->Get<eng::Animator>()) a->Play("disappear");
  // exIng stays true through the fade, so ExIng answers true for 4.5 + 0.5 = 5 seconds.
  co_await wfs1;
  running_ = false;
  webRoutine = {};
  exIng = false;
}
