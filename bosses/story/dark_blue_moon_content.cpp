// Object templates of the third story boss: the boss with his lunge and spell hit areas, his two
// slowing spawners, and the water shot they fire.
#include <string>

#include "bosses/story/ai_dark_blue_moon.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

namespace {
constexpr const char* kShot = "Bullets/DarkBlueMoonShot";

// A slowing spawner on a child, with a pool of its own.
GunnerVelocityNova* Gun(eng::Object& root, const char* name, eng::Vec2 offset, int count, int spread) {
  eng::Object* o = AddChild(root, name, offset);
  auto* g = AddSpawner<GunnerVelocityNova>(*o, eng::Templates::Find(kShot), std::string(name) + "Pool");
  g->raycastAccurate = count;
  g->angleDistance = spread;
  return g;
}

void RegisterShot() {
  RegisterTemplate(kShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/DarkBlueMoonShot", 0.3f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.5f;
    b->Speed = 11.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
}

void RegisterBoss() {
  RegisterTemplate(AIDarkBlueMoon::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("DarkBlueMoon");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story03/Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/DarkBlueMoon");
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 3.f), eng::Vec2(0.f, 0.5f));
    Damager* attack = AddHitArea(root, "AttackDamager", {0.6f, 0.f}, {2.f, 2.f}, Side::Player);
    // The spell lands from above the middle: its blast reaches the floor on both sides.
    Damager* spell = AddHitArea(root, "SpellDamager", {0.f, -1.f}, {9.f, 5.f}, Side::Player);
    // Shots of the flight go forwards and down at the floor; those of the dive aim at the player.
    GunnerVelocityNova* flight = Gun(root, "GunnerMoveAttack", {0.6f, -0.4f}, 2, 12);
    flight->shootAngle = -55;
    GunnerVelocityNova* dive = Gun(root, "GunnerJumpAttack", {0.5f, 0.f}, 3, 14);
    dive->SetShootAngleType(static_cast<int>(GunnerVelocity::ShootAngleType::Target));
    auto* a = root.Add<AIDarkBlueMoon>();
    a->isFacingRight = false;
    a->attackDamager = attack;
    a->gunnerMoveAttack = flight;
    a->novaExecutor = root.Add<NovaExecutor>();
    a->gunnerJumpAttack = dive;
    a->spellDamager = spell;
    // Voices: intro, death, phase change, spell.
    a->bossSE = LoadClips({"Audio/Voice/Boss03/intro", "Audio/Voice/Boss03/death", "Audio/Voice/Boss03/phase",
                           "Audio/Voice/Boss03/spell"});
  });
}
}  // namespace

void AIDarkBlueMoon::RegisterTemplates() {
  RegisterShot();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIDarkBlueMoon::RegisterTemplates(), true);
}  // namespace
