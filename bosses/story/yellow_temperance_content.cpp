// Object templates of the liquid boss: the boss with his shots and shield, the drops that turn
// into puddles, and the two kinds of puddle.
#include <string>

#include "bosses/story/ai_yellow_temperance.h"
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

namespace {
constexpr const char* kShot = "Bullets/YellowTemperanceShot";
constexpr const char* kDrop = "Bullets/YellowTemperanceDrop";
constexpr const char* kLob = "Bullets/YellowTemperanceLob";
constexpr const char* kPuddle = "Effects/YellowTemperancePuddle";
constexpr const char* kSpellPuddle = "Effects/YellowTemperanceSpellPuddle";

// Liquid falls: this much is taken off its upward speed each physics step.
constexpr float kLiquidFall = -0.6f;

GunnerVelocityDmg* Gun(eng::Object& root, const char* name, const char* tpl, eng::Vec2 offset, int angle,
                       int count, int spread) {
  eng::Object* o = AddChild(root, name, offset);
  auto* g = AddSpawner<GunnerVelocityDmg>(*o, eng::Templates::Find(tpl), std::string(name) + "Pool");
  g->shootAngle = angle;
  g->raycastAccurate = count;
  g->angleDistance = spread;
  return g;
}

// A blob of liquid in flight; with a kind it leaves a puddle where it lands.
void LiquidShot(eng::Object& root, const char* sprite, float speed, float fall, int kind) {
  AddShot(root, Side::Enemy, sprite, 0.3f);
  auto* b = root.Add<BulletVelocity>();
  b->dur = 4.f;
  b->Speed = speed;
  b->ay = fall;
  root.Add<BulletHit>();
  if (kind >= 0) root.Add<YellowTemperanceLiquid>()->type = kind;
}

// A puddle stings whoever stands in it once a second until it dries up.
void Puddle(eng::Object& root, const char* sprite, float life, int damage) {
  root.SetTag("Bullet");
  AddLook(root, sprite, {1.6f, 0.4f}, 4);
  auto* d = root.Add<DamagerListAutoClear>();
  d->size = {1.4f, 1.f};
  d->Layers = SideMask(Side::Player);
  d->damage = damage;
  d->clearCD = 1.f;
  root.Add<Bullet>()->dur = life;
}

void RegisterShots() {
  RegisterTemplate(kShot, [](eng::Object& root, const TemplateParams&) {
    LiquidShot(root, "Sprites/Effects/YellowLiquid_0", 11.f, 0.f, -1);
  });
  RegisterTemplate(kDrop, [](eng::Object& root, const TemplateParams&) {
    LiquidShot(root, "Sprites/Effects/YellowLiquid_1", 2.f, kLiquidFall, 0);
  });
  RegisterTemplate(kLob, [](eng::Object& root, const TemplateParams&) {
    LiquidShot(root, "Sprites/Effects/YellowLiquid_1", 18.f, kLiquidFall, 1);
  });
  RegisterTemplate(kPuddle, [](eng::Object& root, const TemplateParams&) {
    Puddle(root, "Sprites/Effects/YellowPuddle", 4.f, 1);
  });
  // The spell's puddles keep a damage of their own, whatever the difficulty.
  RegisterTemplate(kSpellPuddle, [](eng::Object& root, const TemplateParams&) {
    Puddle(root, "Sprites/Effects/YellowPuddleSpell", 6.f, 10);
  });
}

void RegisterBoss() {
  RegisterTemplate(AIYellowTemperance::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("YellowTemperance");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story06/Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/YellowTemperance");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    Damager* rush = AddHitArea(root, "MoveAttackDamager", {0.8f, 0.f}, {1.8f, 1.8f}, Side::Player);
    auto* shield = root.Add<YellowTemperanceShield>();
    auto* a = root.Add<AIYellowTemperance>();
    a->isFacingRight = false;
    a->gunnerAttack = Gun(root, "GunnerAttack", kShot, {0.6f, 0.f}, -35, 3, 12);
    a->gunnerJumpAttack = Gun(root, "GunnerJumpAttack", kDrop, {0.f, -0.6f}, 270, 1, 0);
    a->gunnerSpell = Gun(root, "GunnerSpell", kLob, {0.f, 0.6f}, 60, 1, 0);
    a->moveAttackDamager = rush;
    a->poolerJumpAttack = AddPool(root, "PuddlePool", eng::Templates::Find(kPuddle));
    a->poolerSpell = AddPool(root, "SpellPuddlePool", eng::Templates::Find(kSpellPuddle));
    a->yellowTemperanceShield = shield;
    // Voices: intro, death, intro to character 0, the half-health spell.
    a->bossSE = LoadClips({"Audio/Voice/Boss06/intro", "Audio/Voice/Boss06/death",
                           "Audio/Voice/Boss06/intro1", "Audio/Voice/Boss06/phase"});
  });
}
}  // namespace

void AIYellowTemperance::RegisterTemplates() {
  RegisterShots();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIYellowTemperance::RegisterTemplates(), true);
}  // namespace
