// Object templates of the last story boss: the vampire with his hit areas, his shot spawners (the
// knife of his earlier fight in every one of them), the knife points of his time stop and the
// shockwave pool of his drop.
#include <string>

#include "bosses/story/ai_dio.h"
#include "bosses/story/ai_high_dio.h"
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
// The cloak he flings off in his intro: it only shows, it hurts nobody.
constexpr const char* kIntroShot = "Bullets/DioBossCloak";
constexpr const char* kSprites = "Sprites/Boss/Story20/";

// The knife points of the volley, in front of him from the knees to the shoulders.
constexpr eng::Vec2 kKnifePoints[] = {{1.2f, -0.7f}, {0.9f, -0.3f}, {1.2f, 0.1f}, {0.9f, 0.5f}, {1.2f, 0.9f}};

GunnerVelocityDmg* KnifeSpawner(eng::Object& root, const char* name, eng::Vec2 at, bool aimed,
                                int angle = 0) {
  eng::Object* host = AddChild(root, name, at);
  auto* g = AddSpawner<GunnerVelocityDmg>(*host, eng::Templates::Find(AIDio::kKnifePath),
                                          std::string(name) + "Pool");
  // One knife a throw: a fan of them from every spawner would make each throw count three times.
  if (aimed) g->shootAngleType = GunnerVelocity::ShootAngleType::Target;
  g->shootAngle = angle;
  return g;
}

void RegisterBoss() {
  RegisterTemplate(AIHighDio::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("HighDio");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, std::string(kSprites) + "Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/HighDio");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* a = root.Add<AIHighDio>();
    a->isFacingRight = false;
    a->attackDamager = AddHitArea(root, "AttackDamager", {1.f, 0.f}, {2.4f, 2.f}, Side::Player);
    a->moveAttackDamager = AddHitArea(root, "MoveAttackDamager", {0.5f, 0.f}, {1.8f, 2.f}, Side::Player);
    a->spell1Damager = AddHitArea(root, "Spell1Damager", {0.f, -0.6f}, {3.6f, 2.6f}, Side::Player);
    eng::Object* intro = AddChild(root, "GunnerIntro", {0.6f, 0.4f});
    a->gunnerIntro = AddSpawner<GunnerVelocity>(*intro, eng::Templates::Find(kIntroShot), "IntroPool");
    a->gunnerMoveAttack = KnifeSpawner(root, "GunnerMoveAttack", {0.8f, 0.2f}, false);
    a->gunnerJumpAttack = KnifeSpawner(root, "GunnerJumpAttack", {0.6f, 0.f}, true);
    a->gunnerJumpAttack1 = KnifeSpawner(root, "GunnerJumpAttack1", {0.6f, 0.f}, false, -20);
    a->gunnerJumpJump = KnifeSpawner(root, "GunnerJumpJump", {0.8f, 0.3f}, true);
    a->gunnerSpell = KnifeSpawner(root, "GunnerSpell", kKnifePoints[0], false);
    eng::Object* points = AddChild(root, "KnifeGun");
    int i = 0;
    for (eng::Vec2 p : kKnifePoints)
      a->knifeGun.emplace_back(AddChild(*points, "Point" + std::to_string(i++), p));
    a->spellSE = 0;  // the long speech
    a->poolerJumpJump = AddPool(*AddChild(root, "JumpJumpPoint", {0.f, -0.6f}), "ShockwavePool",
                                eng::Templates::Find(AIDio::kShockwavePath));
    a->jumpJumpSE = eng::AudioClip::Load("Audio/Sfx/explosion");
    // Intro, intro for character 7, death, leap, strike, time-stop cast, speeches (long, short),
    // crush.
    a->bossSE =
        LoadClips({"Audio/Voice/Boss20/intro", "Audio/Voice/Boss20/intro1", "Audio/Voice/Boss20/death",
                   "Audio/Voice/Boss20/phase", "Audio/Voice/Boss20/action", "Audio/Voice/Boss20/spell",
                   "Audio/Voice/Boss20/victory", "Audio/Voice/Boss20/action1", "Audio/Voice/Boss20/phase"});
  });
}
}  // namespace

void AIHighDio::RegisterTemplates() {
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIHighDio::RegisterTemplates(), true);
}  // namespace
