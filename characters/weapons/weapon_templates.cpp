// The "Weapons/..." templates the risk cards hand out: each a weapon component at the
// character's centre with its badge hovering beside him, its projectile spawner and sound; also
// their shots and the reaper's picture.
#include "characters/weapons/natures_attendants.h"
#include "characters/weapons/weapon.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"

namespace {

constexpr const char* kBlade = "Weapons/Death13Blade";
constexpr const char* kReaper = "Weapons/Death13Reaper";
constexpr const char* kWave = "Weapons/ShockwaveWave";
constexpr const char* kSplinters = "Weapons/SplinterBlastShot";
constexpr int kBadgeOrder = 8;

// One row per projectile; RegisterShots copies speed, life and turns into BulletVelocity and
// passes sprite and radius to AddShot.
struct ShotLook {
  const char* path;
  const char* sprite;
  float radius;
  float speed;
  float life;
  bool turns;  // pointed along its flight
  const char* sound;
};
constexpr ShotLook kShots[] = {
    {kBlade, "Sprites/Weapons/Death13/Blade", 0.45f, 16.f, 1.2f, true, "Audio/Sfx/weaponReaper"},
    {kWave, "Sprites/Weapons/Shockwave/Wave_0", 0.75f, 12.f, 1.4f, false, "Audio/Sfx/weaponShockwave"},
    {kSplinters, "Sprites/Weapons/SplinterBlast/Splinters", 0.4f, 18.f, 1.f, true,
     "Audio/Sfx/weaponSplinter"},
};

void RegisterShots() {
  // Each builder captures its own copy of the row, so it does not depend on the loop's reference;
  // the strings are literals and live as long as the program.
  for (const ShotLook& s : kShots)
    RegisterTemplate(s.path, [s](eng::Object& root, const TemplateParams&) {
      AddShot(root, Side::Player, s.sprite, s.radius);
      auto* b = root.Add<BulletVelocity>();
      b->Speed = s.speed;
      b->dur = s.life;
      b->rotation = s.turns;
      b->bulletAudio = eng::AudioClip::Load(s.sound);
      root.Add<BulletHit>();
    });
  // The reaper is only a picture: it gets no shot parts, and WeaponApparition hides it again after
  // its lifetime.
  RegisterTemplate(kReaper, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Death13Reaper");
    AddLook(root, "Sprites/Weapons/Death13/Reaper", {4.f, 4.f}, 6);
    root.Add<WeaponApparition>();
  });
}

// The weapon's own object: at the character's centre, with the badge that the animator bobs.
eng::Object* Badge(eng::Object& root, const char* name, const char* sprite, eng::Vec2 at,
                   const char* controller) {
  root.SetName(name);
  // The picture sits on a child so that its offset leaves the root alone; the weapon measures
  // reach from the root's position.
  AddLook(*AddChild(root, "Badge", at), sprite, {1.f, 1.f}, kBadgeOrder);
  // The animator belongs on the root, because WeaponDeath13::Init looks for it on the weapon's own
  // object.
  root.Add<eng::Animator>(controller);
  return &root;
}

GunnerVelocityDmg* Spawner(eng::Object& root, const char* shot, GunnerVelocity::ShootAngleType aim) {
  // The spawner gets an object of its own: AnimFire moves it to the reaper's point, which would
  // drag the whole weapon along if it sat on the root.
  eng::Object* muzzle = AddChild(root, "Muzzle");
  auto* g = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(shot), "ShotPool");
  g->shootAngleType = aim;
  return g;
}

}  // namespace

void RegisterWeaponTemplates() {
  // Shots come first, so that their names are already registered when the weapon builders look
  // them up with Find.
  RegisterShots();
  RegisterTemplate("Weapons/Death13", [](eng::Object& root, const TemplateParams&) {
    Badge(root, "Death13", "Sprites/Weapons/Death13/Badge", {-0.9f, 1.5f}, "Weapons/Death13");
    auto* w = root.Add<WeaponDeath13>();
    // The mask defaults to zero, so a weapon that hunts for targets has to be given its side here.
    w->TargetLayerMask = SideMask(Side::Enemy);
    w->gunnerPooler = AddPool(root, "ReaperPool", eng::Templates::Find(kReaper));
    // Wired while the weapon is built, because Init writes the damage straight into this spawner.
    w->gunnerVelocity = Spawner(root, kBlade, GunnerVelocity::ShootAngleType::Target);
  });
  RegisterTemplate("Weapons/Shockwave", [](eng::Object& root, const TemplateParams&) {
    Badge(root, "Shockwave", "Sprites/Weapons/Shockwave/Badge", {-1.2f, 0.6f}, "Weapons/Shockwave");
    auto* w = root.Add<Shockwave>();
    w->TargetLayerMask = SideMask(Side::Enemy);
    // Straight along the ground the way he faces, whatever the target's height.
    w->gunnerVelocity = Spawner(root, kWave, GunnerVelocity::ShootAngleType::ShootAngle);
  });
  RegisterTemplate("Weapons/SplinterBlast", [](eng::Object& root, const TemplateParams&) {
    Badge(root, "SplinterBlast", "Sprites/Weapons/SplinterBlast/Badge", {1.2f, 0.6f},
          "Weapons/SplinterBlast");
    auto* w = root.Add<SplinterBlast>();
    w->TargetLayerMask = SideMask(Side::Enemy);
    w->gunnerVelocity = Spawner(root, kSplinters, GunnerVelocity::ShootAngleType::Target);
  });
  RegisterTemplate("Weapons/NaturesAttendants", [](eng::Object& root, const TemplateParams&) {
    Badge(root, "NaturesAttendants", "Sprites/Weapons/NaturesAttendants/Badge", {0.9f, 1.5f},
          "Weapons/NaturesAttendants");
    eng::Object* bloom = AddChild(root, "Bloom");
    AddLook(*bloom, "Sprites/Weapons/NaturesAttendants/Bloom_0", {2.f, 2.f}, kBadgeOrder);
    bloom->SetActive(false);  // its animator's "on" shows it
    // This one is not a Weapon: it heals, so it gets neither a target mask nor a spawner.
    auto* w = root.Add<NaturesAttendants>();
    w->ac = eng::AudioClip::Load("Audio/Sfx/weaponBloom");
    // Badge has already added the animator to the root, so this lookup has to come after that
    // call.
    w->anim = root.Get<eng::Animator>();
  });
}

namespace {
// Registers the templates during static initialisation; the comma expression turns the void call
// into a value that can initialise the constant.
const bool kRegistered = (RegisterWeaponTemplates(), true);
}  // namespace
