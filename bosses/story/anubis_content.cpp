// Object templates of the stage-14 boss: the sword with its hit areas, its two sword-wave shots and
// the wave itself.
#include <string>

#include "bosses/story/ai_anubis.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr const char* kWave = "Bullets/AnubisWave";
constexpr const char* kSprites = "Sprites/Boss/Story14/";

// A knock-back hit area that the clips switch on: a trigger box on an inactive child.
DamagerTriggerKnockback* AddKnockbackArea(eng::Object& owner, const char* name, eng::Vec2 offset,
                                          eng::Vec2 size) {
  eng::Object* box = AddChild(owner, name, offset);
  box->SetActive(false);
  box->SetLayer(owner.layer());
  box->Add<eng::BoxCollider>(size)->SetTrigger(true);
  auto* d = box->Add<DamagerTriggerKnockback>();
  d->layer = SideLayer(Side::Player);
  return d;
}

GunnerVelocityDmg* Gun(eng::Object& root, const char* name, eng::Vec2 offset) {
  eng::Object* o = AddChild(root, name, offset);
  return AddSpawner<GunnerVelocityDmg>(*o, eng::Templates::Find(kWave), std::string(name) + "Pool");
}

void RegisterShots() {
  // A crescent of the blade's edge flying low along the ground.
  RegisterTemplate(kWave, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Boss/Story14/Wave", 0.5f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.f;
    b->Speed = 14.f;
    b->bulletAudio = eng::AudioClip::Load("Audio/Sfx/slash");
    root.Add<BulletHit>();
  });
}

void RegisterBoss() {
  RegisterTemplate(AIAnubis::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Anubis");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, std::string(kSprites) + "Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/Anubis");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* a = root.Add<AIAnubis>();
    a->isFacingRight = false;
    a->attackDamager = AddHitArea(root, "AttackDamager", {1.f, 0.f}, {2.2f, 2.2f}, Side::Player);
    a->moveAttackDamager = AddKnockbackArea(root, "MoveAttackDamager", {0.6f, 0.f}, {2.f, 2.2f});
    a->jumpAttackDamager = AddHitArea(root, "JumpAttackDamager", {0.6f, -0.4f}, {2.f, 2.f}, Side::Player);
    a->jumpJumpDamager = AddKnockbackArea(root, "JumpJumpDamager", {0.4f, 0.f}, {2.f, 2.f});
    a->spellDamager = AddHitArea(root, "SpellDamager", {0.f, -0.5f}, {6.f, 2.f}, Side::Player);
    a->gunnerJumpAttack = Gun(root, "GunnerJumpAttack", {1.f, -0.4f});
    a->gunnerJumpJump = Gun(root, "GunnerJumpJump", {1.f, 0.f});
    // Intro, intro to character 2, the vanishing cut, phase change, landing blast, death.
    a->bossSE = LoadClips({"Audio/Voice/Boss14/intro", "Audio/Voice/Boss14/intro1", "Audio/Sfx/dash",
                           "Audio/Voice/Boss14/phase", "Audio/Sfx/explosion", "Audio/Voice/Boss14/death"});
  });
}
}  // namespace

void AIAnubis::RegisterTemplates() {
  RegisterShots();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIAnubis::RegisterTemplates(), true);
}  // namespace
