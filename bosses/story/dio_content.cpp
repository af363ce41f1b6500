// Object templates of the stage-19 boss: the vampire with his hit areas, the shockwave pool of his
// drop, the knife and cloak throwers, and those projectiles themselves.
#include <string>

#include "bosses/story/ai_dio.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace {
constexpr const char* kKnife = AIDio::kKnifePath;
constexpr const char* kCloak = "Bullets/DioBossCloak";
constexpr const char* kShockwave = AIDio::kShockwavePath;
constexpr const char* kSprites = "Sprites/Boss/Story19/";

void RegisterShots() {
  RegisterTemplate(kKnife, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Boss/Story19/Knife", 0.25f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.f;
    b->Speed = 16.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
  // The thrown cloak only hides the view for a moment; it hurts nobody.
  RegisterTemplate(kCloak, [](eng::Object& root, const TemplateParams&) {
    AddShotBody(root, Side::Enemy, "Sprites/Boss/Story19/Cloak", 0.8f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.2f;
    b->Speed = 8.f;
  });
  // A low ring of force along the floor where he lands; it hits once and returns to its pool.
  RegisterTemplate(kShockwave, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story19/Shockwave", {5.f, 1.5f}, 21);
    auto* d = root.Add<Damager>();
    d->size = {5.f, 1.2f};
    d->Layers = SideMask(Side::Player);
    root.Add<DamagerSetDmg>()->damager = d;
    root.Add<Bullet>()->dur = 0.4f;
  });
}

void RegisterBoss() {
  RegisterTemplate(AIDio::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Dio");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, std::string(kSprites) + "Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/Dio");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* a = root.Add<AIDio>();
    a->isFacingRight = false;
    a->damagerAttack = AddHitArea(root, "DamagerAttack", {1.f, 0.f}, {2.2f, 2.f}, Side::Player);
    a->moveAttackDamager = AddHitArea(root, "MoveAttackDamager", {0.5f, 0.f}, {1.8f, 2.f}, Side::Player);
    a->spellDamager = AddHitArea(root, "SpellDamager", {1.f, 0.f}, {2.6f, 2.4f}, Side::Player);
    a->poolerJumpAttack = AddPool(*AddChild(root, "JumpAttackPoint", {0.f, -0.6f}), "ShockwavePool",
                                  eng::Templates::Find(kShockwave));
    eng::Object* knives = AddChild(root, "GunnerJumpJump", {0.8f, 0.3f});
    auto* knife = AddSpawner<GunnerVelocityDmg>(*knives, eng::Templates::Find(kKnife), "KnifePool");
    knife->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    knife->raycastAccurate = 3;
    knife->angleDistance = 8;
    a->gunnerJumpJump = knife;
    eng::Object* cloak = AddChild(root, "GunnerCloak", {0.6f, 0.4f});
    a->gunnerCloak = AddSpawner<GunnerVelocity>(*cloak, eng::Templates::Find(kCloak), "CloakPool");
    a->jumpAttackSE = eng::AudioClip::Load("Audio/Sfx/explosion");
    a->artistic = eng::Resources::LoadSprite(std::string(kSprites) + "Art");
    const char* intro = "Audio/Voice/Boss19/intro";
    const char* intro1 = "Audio/Voice/Boss19/intro1";
    // Intros by character (2, 0, 1, others), death, intros (7, 9), attack shout, spell cast, strikes
    // (character 1, others), intro (11).
    a->bossSE = LoadClips({intro1, intro, intro1, intro, "Audio/Voice/Boss19/death", intro1, intro,
                           "Audio/Voice/Boss19/action", "Audio/Voice/Boss19/spell",
                           "Audio/Voice/Boss19/action1", "Audio/Voice/Boss19/action1", intro1});
  });
}
}  // namespace

void AIDio::RegisterTemplates() {
  RegisterShots();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIDio::RegisterTemplates(), true);
}  // namespace
