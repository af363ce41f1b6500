// Object templates of the marksman boss: the boss with his spawner, his pools of turrets and of
// the bullets they fire, and the emerald shot both use.
#include <string>

#include "bosses/story/ai_kakyoin.h"
#include "characters/kakyoin/kakyoin_emerald.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

namespace {
constexpr const char* kShot = "Bullets/KakyoinBossShot";

void RegisterShot() {
  RegisterTemplate(kShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/KakyoinEmeraldShot", 0.25f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.5f;
    b->Speed = 14.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
}

void RegisterBoss() {
  RegisterTemplate(AIKakyoin::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Kakyoin");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story01/Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/Kakyoin");
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 3.f), eng::Vec2(0.f, 0.5f));
    eng::Object* gun = AddChild(root, "GunnerBullet", {0.9f, 0.3f});
    auto* bullet = AddSpawner<GunnerVelocityDmg>(*gun, eng::Templates::Find(kShot), "GunnerBulletPool");
    auto* a = root.Add<AIKakyoin>();
    a->isFacingRight = false;
    a->gunnerBullet = bullet;
    // Turrets drop from under his feet and fire bullets of the enemies' side.
    eng::Object* drop = AddChild(root, "EmeraldDrop", {0.f, -1.f});
    a->pollerEmerald = AddPool(*drop, "EmeraldPool", eng::Templates::Find(KakyoinEmerald::kEnemyTemplate));
    a->pollerBullet = AddPool(root, "TurretBulletPool", eng::Templates::Find(KakyoinEmerald::kEnemyBullet));
    // Voices: intro, death, spray, victory.
    a->bossSE = LoadClips({"Audio/Voice/Boss01/intro", "Audio/Voice/Boss01/death", "Audio/Voice/Boss01/spell",
                           "Audio/Voice/Boss01/victory"});
  });
}
}  // namespace

void AIKakyoin::RegisterTemplates() {
  RegisterShot();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIKakyoin::RegisterTemplates(), true);
}  // namespace
