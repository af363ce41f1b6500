// The "Player/Jos" template: character 7 with his two own hit areas, the clacker, the gun, the
// grenade hands and their explosions, the plane caller, the soldier caller and the dodge; also the
// clacker, the shots, the grenade, the explosion, the plane and the soldier themselves.
#include "characters/joestar/aircraft.h"
#include "characters/joestar/clacker_volley.h"
#include "characters/joestar/joestar.h"
#include "characters/joestar/runaway.h"
#include "characters/joestar/stroheim.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"

namespace {

// These names serve both for registering a template and for finding it again, so a changed path
// stays the same at both ends.
constexpr const char* kTemplatePath = "Player/Jos";
constexpr const char* kClacker = "Bullets/JosClacker";
constexpr const char* kShot = "Bullets/JosShot";
constexpr const char* kShmShot = "Bullets/JosShmShot";
constexpr const char* kGrenade = "Bullets/JosGrenade";
constexpr const char* kBomb = "Player/JosBomb";
constexpr const char* kPlane = "Player/JosPlane";
constexpr const char* kShm = "Player/JosShm";
constexpr eng::Color kSwing{1.f, 0.9f, 0.6f, 0.7f};

// Registers what leaves his hands: the clacker, both kinds of shot, the grenade and its explosion.
// Damage amounts are not set here; for the clacker StartMove writes them, and for the explosion
// OnBomb does.
void RegisterShots() {
  RegisterTemplate(kClacker, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JosClacker");
    root.SetTag("Bullet");  // held by the time stop
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/JosClacker/Spin_0", {1.f, 1.f}, 22);
    root.Add<eng::Animator>("Player/JosClacker");
    auto* d = root.Add<Damager>();
    // The hit area belongs to the clacker's own object, so it travels with it in both directions.
    d->size = {1.2f, 1.2f};
    d->Layers = SideMask(Side::Enemy);
    d->damagerHitEffect = root.Add<DamagerHitEffectHit>();
    auto* c = root.Add<ClackerVolley>();
    // StartMove needs this link to set the damage, and Update needs it to clear the ignore list at
    // the turn.
    c->damager = d;
    // Faster back than out: the 10 unit throw takes about 0.45 s, and the return about 0.35 s if
    // he stands still, because he catches it one unit away.
    c->moveSpeed[0] = 22.f;
    c->moveSpeed[1] = 26.f;
    c->bulletAudio = eng::AudioClip::Load("Audio/Sfx/slash");
  });
  // Two names for one build, so that his gun and the soldier's draw on separate templates and
  // pools.
  for (const char* path : {kShot, kShmShot}) {
    RegisterTemplate(path, [](eng::Object& root, const TemplateParams&) {
      AddShot(root, Side::Player, "Sprites/JosShot/Shot", 0.15f);
      auto* b = root.Add<BulletVelocity>();
      b->dur = 1.f;
      b->Speed = 26.f;
      root.Add<BulletHit>();
    });
  }
  RegisterTemplate(kGrenade, [](eng::Object& root, const TemplateParams&) {
    AddShotBody(root, Side::Player, "Sprites/JosGrenade/Grenade", 0.25f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 14.f;
    b->ay = -0.6f;  // a lob
    // Touching ground or a foe only raises the burst event and hides the grenade; the blow comes
    // from the explosion that OnBomb takes from its pool.
    root.Add<JoestarBomb>();
  });
  RegisterTemplate(kBomb, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JosBomb");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/JosBomb/Boom", {3.f, 3.f}, 23);
    auto* d = root.Add<Damager>();
    // As large as the picture, so what is seen is what hits.
    d->size = {3.f, 3.f};
    d->Layers = SideMask(Side::Enemy);
    // The explosion is pooled, so OnBomb has to call ResetDur to give this time back at each use.
    root.Add<Bullet>()->dur = 0.35f;
  });
}

void RegisterHelp() {
  RegisterTemplate(kPlane, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JosPlane");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/JosPlane/Plane", {3.f, 1.5f}, 21);
    // Placed on the root, where AircraftBullet::Init looks first; the children are searched only
    // when the root has none.
    auto* d = root.Add<Damager>();
    d->size = {2.6f, 1.6f};
    d->Layers = SideMask(Side::Enemy);
    d->damagerHitEffect = root.Add<DamagerHitEffectHit>();
    // Played at the landing point by the dive routine; the sound of the call itself belongs to
    // Aircraft.
    root.Add<AircraftBullet>()->soundEffects = eng::AudioClip::Load("Audio/Sfx/explosion");
  });
  RegisterTemplate(kShm, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JosShm");
    // The picture sits on a child while the animator and the behaviour stay on the root.
    eng::Object* look = AddChild(root, "Look");
    AddLook(*look, "Sprites/JosShm/Idle", {1.5f, 2.25f}, 4);
    root.Add<eng::Animator>("Player/JosShm");
    auto* s = root.Add<StroheimShm>();
    // The shots start from this child, so moving it moves where they appear without touching the
    // soldier's picture.
    eng::Object* muzzle = AddChild(root, "Muzzle", {0.8f, 0.25f});
    s->gunnerVelocity = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(kShmShot), "ShmShotPool");
  });
}

}  // namespace

// Shots and helpers come first because the player's builder finds them by name.
void Joestar::RegisterTemplate() {
  RegisterShots();
  RegisterHelp();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Joestar", "Sprites/Jos/Idle", "Player/Jos"});
    // The punch and the clacker swing, switched by his clips.
    Damager* punch = AddHitArea(root, "Damager0", {0.9f, 0.1f}, {1.4f, 1.4f}, Side::Enemy);
    Damager* swing = AddHitArea(root, "Damager1", {1.1f, 0.f}, {1.8f, 1.6f}, Side::Enemy);
    // Both areas get their own hit effect component, on the same object as the damager that uses
    // it.
    for (Damager* d : {punch, swing}) {
      d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
      ShowHitArea(*d, "Sprites/Jos/Swing", kSwing, 7);
    }
    eng::Object* muzzle = AddChild(root, "Muzzle", {0.8f, 0.2f});
    auto* gun = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(kShot), "ShotPool");
    eng::Object* hand0 = AddChild(root, "GrenadeHand0", {0.5f, 0.6f});
    auto* lob = AddSpawner<GunnerVelocity>(*hand0, eng::Templates::Find(kGrenade), "GrenadePool0");
    // A fixed angle, for the throw that has no target to aim at.
    lob->shootAngle = 30;
    eng::Object* hand1 = AddChild(root, "GrenadeHand1", {0.5f, 0.6f});
    auto* aimed = AddSpawner<GunnerVelocity>(*hand1, eng::Templates::Find(kGrenade), "GrenadePool1");
    // Takes its direction from the target that AnimJumpJumpFire passes to Fire.
    aimed->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    auto* plane = root.Add<Aircraft>();
    // Fire looks through these layers for a foe in view; the default of 0 names no layer at all.
    plane->targetLayerMask = SideMask(Side::Enemy);
    plane->soundEffects = eng::AudioClip::Load("Audio/Sfx/dash");
    // Planes come from a pool because a landed one is only switched off.
    plane->pooler = AddPool(root, "PlanePool", eng::Templates::Find(kPlane));
    auto* soldier = root.Add<Stroheim>();
    soldier->shm = eng::Templates::Find(kShm);
    soldier->stroheimSE =
        LoadClips({"Audio/Sfx/shot", "Audio/Placeholder/voiceBoss1", "Audio/Placeholder/voiceBoss"});
    auto* dodge = root.Add<Runaway>();
    dodge->se = eng::AudioClip::Load("Audio/Voice/Char07/skill1");
    auto* j = root.Add<Joestar>();
    // The order must match the damage table in joestar.cpp, where item 0 goes with 2 and item 1
    // with 2.5.
    j->damagers = {punch, swing};
    // Only the template is stored; the clacker itself is made at the first throw.
    j->moveAttackBullet = eng::Templates::Find(kClacker);
    j->gunnerBullet = gun;
    j->aircraft = plane;
    // The order matters: AnimJumpJumpFire takes index 0 without a target and index 1 with one.
    j->gunnerGrenade = {lob, aimed};
    j->seBomb = eng::AudioClip::Load("Audio/Sfx/explosion");
    j->effectBomb = AddPool(root, "BombPool", eng::Templates::Find(kBomb));
    j->stroheim = soldier;
    j->runaway = dodge;
    j->audioAttack = LoadClips({"Audio/Voice/Char07/attack", "Audio/Voice/Char07/attack1"});
    j->audioMoveAttack = LoadClips({"Audio/Voice/Char07/attack1"});
    j->audioJumpAttack = LoadClips({"Audio/Voice/Char07/attack"});
    // The first clip is for the second jump of the clacker form, the second for the grenade throw.
    j->audioJumpJump = LoadClips({"Audio/Voice/Char07/attack1", "Audio/Voice/Char07/skill"});
    j->audioSpell = LoadClips({"Audio/Voice/Char07/skill"});
    j->audioDamage = LoadClips({"Audio/Voice/Char07/hurt"});
    j->audioDamageL = LoadClips({"Audio/Voice/Char07/hurt"});
    j->audioDeath = LoadClips({"Audio/Voice/Char07/death"});
    j->audioVictory = LoadClips({"Audio/Voice/Char07/victory"});
    j->audioVictoryPerfect = LoadClips({"Audio/Voice/Char07/victory"});
    j->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Initialising this constant runs the registration while the program loads, so no other code has
// to call it; the comma expression merely supplies a value to store.
const bool kRegistered = (Joestar::RegisterTemplate(), true);
}  // namespace
