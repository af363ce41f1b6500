// Object templates of the second story boss: the swordsman with his cut and air-slash hit areas,
// and the blade that his volley fires.
#include <string>

#include "bosses/story/ai_polnareff.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

namespace {
// The one key that ties both registrations together: RegisterBlade files the blade under it and
// RegisterBoss looks the blade up by it.
constexpr const char* kBlade = "Bullets/PolnareffBlade";

void RegisterBlade() {
  RegisterTemplate(kBlade, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/PolnareffSword", 0.35f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 13.f;
    root.Add<BulletHit>();
  });
}

void RegisterBoss() {
  RegisterTemplate(AIPolnareff::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Polnareff");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story02/Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/Polnareff");
    // With its centre raised by 0.5, the 3-unit-high box runs from 1 below the origin to 2 above
    // it.
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 3.f), eng::Vec2(0.f, 0.5f));
    // Offset comes first, then size: the cut covers x from 0 to 2.4 (1.2 ± 1.2), while the air
    // slash covers -0.4 to 2.0 and sits lower.
    Damager* cut = AddHitArea(root, "AttackDamager", {1.2f, 0.2f}, {2.4f, 2.4f}, Side::Player);
    Damager* slash = AddHitArea(root, "JumpAttackDamager", {0.8f, -0.3f}, {2.4f, 2.f}, Side::Player);
    eng::Object* gun = AddChild(root, "GunnerSpell", {0.8f, 0.f});
    auto* volley = AddSpawner<GunnerVelocityDmg>(*gun, eng::Templates::Find(kBlade), "GunnerSpellPool");
    // The AI is added after the hit areas and the spawner because it is handed pointers to them.
    auto* a = root.Add<AIPolnareff>();
    a->isFacingRight = false;
    a->attackDamager = cut;
    a->jumpAttackDamager = slash;
    a->gunnerSpell = volley;
    // Voices: intro, intro to character 3, death, half health, volley and victory, intro to 9.
    a->bossSE =
        LoadClips({"Audio/Voice/Boss02/intro", "Audio/Voice/Boss02/intro1", "Audio/Voice/Boss02/death",
                   "Audio/Voice/Boss02/phase", "Audio/Voice/Boss02/spell", "Audio/Voice/Boss02/intro1"});
  });
}
}  // namespace

void AIPolnareff::RegisterTemplates() {
  RegisterBlade();
  RegisterBoss();
}

namespace {
// The comma expression runs the registration while static objects are initialised. The order
// between source files is unspecified then, so registration must not depend on another file's
// globals.
const bool kRegistered = (AIPolnareff::RegisterTemplates(), true);
}  // namespace
