// Object templates of the stage-15 boss: the possessed swordsman with his hit areas and the shot of
// his blade.
#include <string>

#include "bosses/story/ai_anubis_polnareff.h"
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
constexpr const char* kShot = "Bullets/AnubisPolnareffShot";
constexpr const char* kSprites = "Sprites/Boss/Story15/";

void RegisterShot() {
  // The blade's shot lives for 2 at speed 13, so it covers about 26 units if nothing stops it.
  RegisterTemplate(kShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Boss/Story15/Shot", 0.4f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.f;
    b->Speed = 13.f;
    b->bulletAudio = eng::AudioClip::Load("Audio/Sfx/slash");
    root.Add<BulletHit>();
  });
}

void RegisterBoss() {
  RegisterTemplate(AIAnubisPolnareff::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("AnubisPolnareff");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, std::string(kSprites) + "Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/AnubisPolnareff");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* a = root.Add<AIAnubisPolnareff>();
    a->isFacingRight = false;
    a->attackDamager = AddHitArea(root, "AttackDamager", {1.f, 0.f}, {2.2f, 2.2f}, Side::Player);
    a->damagerAttack1 = AddHitArea(root, "DamagerAttack1", {1.f, 0.f}, {2.4f, 2.2f}, Side::Player);
    a->jumpAttackDamager = AddHitArea(root, "JumpAttackDamager", {0.6f, -0.4f}, {2.f, 2.f}, Side::Player);
    a->jumpJumpDamager = AddHitArea(root, "JumpJumpDamager", {0.4f, 0.f}, {2.f, 2.f}, Side::Player);
    // Built by hand because this area needs a DamagerTriggerKnockback, while the areas above come
    // from AddHitArea. It is switched off before the collider and damager are added, so it cannot
    // hit anyone until it is turned on.
    eng::Object* spell = AddChild(root, "SpellDamager", {0.8f, 0.f});
    spell->SetActive(false);
    spell->SetLayer(root.layer());
    spell->Add<eng::BoxCollider>(eng::Vec2(2.4f, 2.2f))->SetTrigger(true);
    a->spellDamager = spell->Add<DamagerTriggerKnockback>();
    // The box itself sits on the boss's layer; this field names the player's side as the one to
    // hit.
    a->spellDamager->layer = SideLayer(Side::Player);
    eng::Object* gun = AddChild(root, "GunnerJumpAttack", {1.f, 0.f});
    a->gunnerJumpAttack = AddSpawner<GunnerVelocityDmg>(*gun, eng::Templates::Find(kShot), "ShotPool");
    // Intro, victory, intro to character 0, death.
    a->bossSE = LoadClips({"Audio/Voice/Boss15/intro", "Audio/Voice/Boss15/victory",
                           "Audio/Voice/Boss15/intro1", "Audio/Voice/Boss15/death"});
  });
}
}  // namespace

void AIAnubisPolnareff::RegisterTemplates() {
  // The shot goes first because the boss's builder looks it up by kShot to fill the gun's pool.
  RegisterShot();
  RegisterBoss();
}

namespace {
// The comma expression runs the registration while statics are initialised and then yields true.
// The order between source files is not fixed at that point, so registration must not depend on
// another file's statics being ready.
const bool kRegistered = (AIAnubisPolnareff::RegisterTemplates(), true);
}  // namespace
