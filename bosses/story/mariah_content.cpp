// Object templates of the stage-16 boss: the boss with her six throwing pools and her explosions,
// the things she throws, the floor trap, the explosion, and the wall switch with the charge it
// leaves on the player.
#include <string>

#include "bosses/story/ai_mariah.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr const char* kKnife = "Bullets/MariahKnife";
constexpr const char* kCan = "Bullets/MariahCan";
constexpr const char* kBicycle = "Bullets/MariahBicycle";
constexpr const char* kMagnet = "Bullets/MariahMagnet";
constexpr const char* kSpark = "Bullets/MariahSpark";
constexpr const char* kTrap = "Props/MariahTrap";
constexpr const char* kBomb = "Effects/MariahBomb";
constexpr const char* kCharge = "Effects/MariahCharge";
constexpr const char* kSwitch = "Props/MariahSwitch";
constexpr const char* kSprites = "Sprites/Boss/Story16/";

std::string Sprite(const char* name) {
  return std::string(kSprites) + name;
}

// A homing throw that ends on its first hit or when its time is up.
void Homing(eng::Object& root, const char* sprite, float radius, float life) {
  Damager* d = AddShot(root, Side::Enemy, Sprite(sprite), radius);
  auto* b = root.Add<BulletLinearTowards>();
  b->dur = life;
  b->damager = d;
  root.Add<BulletHit>();
}

// A slow that a hit leaves without hurting: the magnet's pull and the switch's charge.
void Slows(eng::Object& root, Damager& d, float dur, float mult) {
  d.SetDmgNone(0);
  auto* slow = root.Add<NovaExecutor>();
  slow->Init(true, dur, mult);
  d.buffExecutor = slow;
}

void RegisterThrows() {
  RegisterTemplate(kKnife,
                   [](eng::Object& root, const TemplateParams&) { Homing(root, "Knife", 0.2f, 2.5f); });
  RegisterTemplate(kCan, [](eng::Object& root, const TemplateParams&) { Homing(root, "Can", 0.3f, 4.f); });
  RegisterTemplate(kBicycle,
                   [](eng::Object& root, const TemplateParams&) { Homing(root, "Bicycle", 0.7f, 2.f); });
  RegisterTemplate(kSpark,
                   [](eng::Object& root, const TemplateParams&) { Homing(root, "Spark", 0.2f, 2.f); });
  // Drifts after the player and, when it catches up, drags on every step for a while.
  RegisterTemplate(kMagnet, [](eng::Object& root, const TemplateParams&) {
    Homing(root, "Magnet", 0.35f, 5.f);
    if (Damager* d = root.Get<Damager>()) Slows(root, *d, 2.f, 0.5f);
  });
}

void RegisterTrapAndSwitch() {
  // Lies flat on the floor until the player steps on it.
  RegisterTemplate(kTrap, [](eng::Object& root, const TemplateParams&) {
    root.SetName("MariahTrap");
    root.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    AddLook(root, Sprite("Trap"), {1.f, 0.5f}, 3);
    root.Add<eng::BoxCollider>(eng::Vec2(0.8f, 0.5f))->SetTrigger(true);
    root.Add<AIMariahTrap>();
  });
  RegisterTemplate(kBomb, [](eng::Object& root, const TemplateParams&) {
    root.SetName("MariahBomb");
    root.SetTag("Bullet");
    AddLook(root, Sprite("Bomb"), {3.f, 3.f}, 21);
    eng::Object* area = AddChild(root, "Hit", {0.f, 0.5f});
    auto* d = area->Add<Damager>();
    d->size = {2.6f, 2.6f};
    d->Layers = SideMask(Side::Player);
    d->attacker = &root;
    root.Add<Bullet>()->dur = 0.4f;
  });
  // Sparks that stay on the player for a while; their touch slows him once.
  RegisterTemplate(kCharge, [](eng::Object& root, const TemplateParams&) {
    root.SetName("MariahCharge");
    AddLook(root, Sprite("Charge"), {1.5f, 2.f}, 8);
    auto* d = root.Add<Damager>();
    d->size = {1.f, 2.f};
    d->Layers = SideMask(Side::Player);
    Slows(root, *d, 3.f, 0.6f);
    root.Add<Bullet>()->dur = 3.f;
  });
  // params: size
  RegisterTemplate(kSwitch, [](eng::Object& root, const TemplateParams& p) {
    root.SetName("MariahSwitch");
    root.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    AddLook(root, Sprite("Switch"), {1.f, 1.f}, 2);
    root.Add<eng::BoxCollider>(p.Vec2("size", {1.f, 1.5f}))->SetTrigger(true);
    auto* s = root.Add<AIMariahSwitch>();
    s->buffGo = eng::Templates::Find(kCharge);
    s->se = eng::AudioClip::Load("Audio/Sfx/laser");
  });
}

// A pool on a child at the spot its objects start from.
SimpleObjectPooler* PoolAt(eng::Object& root, const char* name, const char* tpl, eng::Vec2 at) {
  eng::Object* o = AddChild(root, std::string(name) + "Spot", at);
  return AddPool(*o, name, eng::Templates::Find(tpl));
}

void RegisterBoss() {
  RegisterTemplate(AIMariah::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Mariah");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, Sprite("Idle_0"), {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/Mariah");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* m = root.Add<AIMariah>();
    m->isFacingRight = false;
    m->poolerKnife = PoolAt(root, "KnifePool", kKnife, {0.8f, 0.4f});
    m->poolerCanned = PoolAt(root, "CannedPool", kCan, {0.6f, 0.6f});
    m->poolerBicycle = PoolAt(root, "BicyclePool", kBicycle, {0.8f, 0.8f});
    m->poolerJumpJump = PoolAt(root, "JumpJumpPool", kMagnet, {0.7f, 0.3f});
    m->poolerSpell = PoolAt(root, "SpellPool", kSpark, {0.8f, 0.6f});
    m->poolerTrap = PoolAt(root, "TrapPool", kTrap, {0.6f, -0.75f});
    m->effectBomb = AddPool(root, "BombPool", eng::Templates::Find(kBomb));
    m->seBomb = eng::AudioClip::Load("Audio/Sfx/explosion");
    // Intro, death, intro to character 7, to character 4, to characters 0 to 3, first spell,
    // later spells.
    m->bossSE =
        LoadClips({"Audio/Voice/Boss16/intro", "Audio/Voice/Boss16/death", "Audio/Voice/Boss16/intro1",
                   "Audio/Voice/Boss16/victory", "Audio/Voice/Boss16/action1", "Audio/Voice/Boss16/phase",
                   "Audio/Voice/Boss16/spell"});
  });
}
}  // namespace

void AIMariah::RegisterTemplates() {
  RegisterThrows();
  RegisterTrapAndSwitch();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIMariah::RegisterTemplates(), true);
}  // namespace
