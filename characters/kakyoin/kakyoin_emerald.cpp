/*
 * Finds one living target near a dropped turret, plays the attack animation once and fires from
 * that animation's event. UpdateAction() searches until AlertTarget is set and triggers the attack
 * on a later call, and AnimFire() then shoots at the stored target. The summoner supplies bullets
 * and damage through SetPooler() and SetDmg(). The same builders serve both sides, with the
 * owner's side deciding the layer and the target mask.
 */
#include "characters/kakyoin/kakyoin_emerald.h"

#include <array>

#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

KakyoinEmerald::KakyoinEmerald() {
  BindMethod("AnimFire", &KakyoinEmerald::AnimFire);
}

void KakyoinEmerald::Upgrade() {
  IamWards(1);
}

void KakyoinEmerald::Search() {
  // Only a living fighter is worth the one volley: shots and props share the fighters' layers.
  std::array<eng::Collider*, 10> found{};
  // At most ten colliders are looked at, and the first living unit among them is taken, which need
  // not be the closest.
  const int n = eng::Physics::OverlapCircle(Position2D(), kSearchRadius, found, TargetLayerMask);
  _raycast = nullptr;
  AlertTarget = nullptr;
  for (int i = 0; i < n; ++i) {
    eng::Collider* c = found[static_cast<size_t>(i)];
    Unit* u = c ? c->object().Get<Unit>() : nullptr;
    if (!u || u == this || !u->IsAlive()) continue;
    _raycast = c;
    AlertTarget = &c->object();
    return;
  }
}

// The call that finds a target only stores it; the next one triggers. If the target object
// vanishes later the search starts again, but alreadyTriggered still blocks a second volley.
void KakyoinEmerald::UpdateAction() {
  if (!AlertTarget) {
    Search();
    return;
  }
  if (alreadyTriggered) return;
  alreadyTriggered = true;
  if (eng::Animator* a = animator.get()) a->SetTrigger("Attack");
}

// SummonEmerald() passes a pool at each summon, so for a reused turret only the first one counts.
// The damage has no such guard and is replaced each time.
void KakyoinEmerald::SetPooler(SimpleObjectPooler* simpleObjectPooler) {
  GunnerVelocityDmg* g = gunnerVelocity.get();
  if (g && !g->objectPooler) g->SetObjectPooler(simpleObjectPooler);
}

void KakyoinEmerald::SetDmg(int _dmg) {
  if (GunnerVelocityDmg* g = gunnerVelocity.get()) g->SetDmg(_dmg);
}

// Time passes between the trigger and this event, so the target is checked again. If it has gone
// or been switched off the volley is lost, as alreadyTriggered stays set.
void KakyoinEmerald::AnimFire() {
  GunnerVelocityDmg* g = gunnerVelocity.get();
  eng::Object* t = AlertTarget.get();
  if (!g || !t || !t->IsActiveInScene()) return;
  g->Fire(true, &t->transform());
}

// ---- templates ----

void KakyoinEmerald::Build(eng::Object& root, Side owner) {
  root.SetName("KakyoinEmerald");
  root.SetLayer(SideLayer(owner));
  AddLook(root, "Sprites/KakyoinEmerald/Idle", {1.f, 1.f}, 8);
  root.Add<eng::Animator>("Player/KakyoinEmerald");
  // A trigger, so that it can be hit without blocking anyone's way.
  root.Add<eng::BoxCollider>(eng::Vec2(0.8f, 0.8f))->SetTrigger(true);
  eng::Object* muzzle = AddChild(root, "Muzzle", {0.f, 0.f});
  auto* gunner = muzzle->Add<GunnerVelocityDmg>();
  // Target mode goes with the transform that AnimFire() hands to Fire().
  gunner->shootAngleType = GunnerVelocity::ShootAngleType::Target;
  auto* k = root.Add<KakyoinEmerald>();
  k->TargetLayerMask = SideMask(OtherSide(owner));
  k->gunnerVelocity = gunner;
}

void KakyoinEmerald::BuildBullet(eng::Object& root, Side shooter) {
  AddShot(root, shooter, "Sprites/KakyoinEmerald/Shot", 0.2f);
  auto* b = root.Add<BulletVelocity>();
  b->dur = 1.5f;
  b->Speed = 16.f;
  root.Add<BulletHit>();
}

void KakyoinEmerald::RegisterTemplates() {
  ::RegisterTemplate(kPlayerTemplate,
                     [](eng::Object& root, const TemplateParams&) { Build(root, Side::Player); });
  ::RegisterTemplate(kEnemyTemplate,
                     [](eng::Object& root, const TemplateParams&) { Build(root, Side::Enemy); });
  ::RegisterTemplate(kPlayerBullet,
                     [](eng::Object& root, const TemplateParams&) { BuildBullet(root, Side::Player); });
  ::RegisterTemplate(kEnemyBullet,
                     [](eng::Object& root, const TemplateParams&) { BuildBullet(root, Side::Enemy); });
}

namespace {
// Registers the templates during static initialisation; the comma expression yields true just to
// give the constant a value.
const bool kRegistered = (KakyoinEmerald::RegisterTemplates(), true);
}  // namespace
