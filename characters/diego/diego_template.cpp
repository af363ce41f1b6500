// The "Player/Diego" template: character 8 with his creature-form hit areas, the spirit that only
// his second form calls out, and the barrel, oil, fire-ball, flame and crawler pools they share.
#include <array>

#include "characters/diego/diego.h"
#include "characters/diego/diego_oil.h"
#include "core/bleeding_effect.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/fire_source.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_behaviour.h"
#include "engine/physics/physics.h"

namespace {

constexpr const char* kTemplatePath = "Player/Diego";
// These paths are used twice: RegisterProps registers each prop under one, and the player's
// builder looks the prop up by the same constant. Changing a value here moves both ends together.
constexpr const char* kBarrel = "Player/DiegoBarrel";
constexpr const char* kOil = "Player/DiegoOil";
constexpr const char* kFlame = "Player/DiegoFlame";
constexpr const char* kFireBall = "Player/DiegoFireBall";
constexpr const char* kCrawler = "Player/DiegoCrawler";
constexpr int kFireBallAngle = -30;

// One rectangle to hang on a parent: the offset counts from the player's root for kClaws and from
// the spirit for kFists. A row's place in its table becomes its index in damagers or damagers1.
struct HitArea {
  const char* name;
  eng::Vec2 offset;
  eng::Vec2 size;
};
// In the order of the creature form's damage factors: three swipes, the air bite, the grab, the roll.
constexpr std::array<HitArea, 6> kClaws{{
    {"Claw0", {1.f, 0.f}, {1.6f, 1.4f}},
    {"Claw1", {1.f, 0.1f}, {1.8f, 1.5f}},
    {"Claw2", {1.1f, 0.f}, {2.f, 1.6f}},
    {"Bite", {0.8f, -0.4f}, {1.8f, 1.6f}},
    {"Grab", {1.2f, -0.6f}, {2.4f, 2.2f}},
    {"Tail", {0.2f, -0.4f}, {2.2f, 1.2f}},
}};
// The spirit's three blows.
constexpr std::array<HitArea, 3> kFists{{
    {"Fist0", {0.9f, 0.f}, {1.6f, 1.4f}},
    {"Fist1", {1.f, 0.f}, {1.8f, 1.6f}},
    {"Fist2", {1.1f, 0.f}, {2.f, 1.6f}},
}};

// Registers the five props by path. The player's builder asks for them with Templates::Find when
// it fills its pools, so this has to run before a player is built.
void RegisterProps() {
  // Rolls and bounces by its own code; the animation only shows it and ends it.
  RegisterTemplate(kBarrel, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Diego/Barrel_0", {1.f, 2.f}, 21);  // the barrel fills the upper half
    root.Add<eng::Animator>("Player/DiegoBarrel");
    root.Add<DiegoBarrel>()->dur = 3.f;
  });
  // A patch on the ground: foes pick up a coat of oil, fire burns it away.
  RegisterTemplate(kOil, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Diego/Oil", {1.f, 0.25f}, 3);
    // Tall enough that a fire ball skimming the ground finds it.
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 1.f), eng::Vec2(0.f, 0.4f))->SetTrigger(true);
    // The patch has two separate reaches. Foes are looked for in a flat 1 by 0.6 area on the enemy
    // mask, while the trigger above, 1 high and centred 0.4 up, spans from 0.1 below the origin to
    // 0.9 above it and serves the fire side.
    auto* area = root.Add<DiegoOilBuff>();
    area->_detectionSize = {1.f, 0.6f};
    area->_targetLayers = SideMask(Side::Enemy);
    root.Add<DiegoFlammable>();
  });
  RegisterTemplate(kFlame, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Diego/Flame", {1.f, 1.5f}, 21);
    auto* area = root.Add<DiegoFlame>();
    area->_detectionSize = {1.f, 1.5f};
    area->_targetLayers = SideMask(Side::Enemy);
    root.Add<Bullet>()->dur = 2.f;
  });
  RegisterTemplate(kFireBall, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Player, "Sprites/Effects/FireBall_0", 0.3f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.f;
    b->Speed = 14.f;
    b->bulletAudio = eng::AudioClip::Load("Audio/Placeholder/shot");
    root.Add<FireSource>();
    root.Add<BulletHit>();
  });
  RegisterTemplate(kCrawler, [](eng::Object& root, const TemplateParams&) {
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Diego/Crawler", {1.f, 0.5f}, 6);
    auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
    // Kinematic and without gravity, the body moves only as its script drives it and is not pushed
    // about by collisions.
    body->SetGravityScale(0.f);
    auto* s = root.Add<DiegoSummon>();
    s->damager = AddShotDamager(root, Side::Player, 0.4f);
  });
}

// Hangs the spirit on the player, fills d.damagers1 in the order of kFists and returns the
// spirit's Animator for the caller to keep. Diego must already exist, because the list is written
// straight into him.
eng::Animator* MakeSpirit(eng::Object& root, Diego& d) {
  eng::Object* spirit = AddSpiritSlot(
      root, {"TheWorld", {-0.6f, 0.4f}, "Sprites/DiegoTheWorld/Idle", {4.f, 4.f}, 4, "Player/DiegoTheWorld"});
  for (const HitArea& area : kFists) {
    Damager* hit = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    // The fists are children of the spirit, so the player's root is named as attacker by hand; the
    // claws hang on the root and leave this field alone.
    hit->attacker = &root;
    hit->damagerHitEffect = hit->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*hit, "Sprites/Diego/Punch", eng::Color(1.f, 0.9f, 0.5f, 0.75f), 7);
    d.damagers1.emplace_back(hit);
  }
  return spirit->Get<eng::Animator>();
}

}  // namespace

// Inside this member the plain name RegisterTemplate means the member itself, which is why the
// player's entry goes through the global ::RegisterTemplate. Behaviours and props are registered
// first, so the names a player depends on are in place before his own template is.
void Diego::RegisterTemplate() {
  eng::StateBehaviours::Register<::DiegoAttack>("DiegoAttack");
  eng::StateBehaviours::Register<::DiegoIdle>("DiegoIdle");
  eng::StateBehaviours::Register<::DiegoTheWorldAttack>("DiegoTheWorldAttack");
  eng::StateBehaviours::Register<::DiegoTheWorldUnsummon>("DiegoTheWorldUnsummon");
  RegisterProps();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Diego", "Sprites/Diego/Idle", "Player/Diego"});
    // Added before the parts, so that each one below can be wired into its fields as soon as it is
    // made.
    auto* d = root.Add<Diego>();
    // The claws show where they cut; the third swipe also opens a bleeding wound.
    auto* bleed = AddChild(root, "Bleeding")->Add<BleedingExecutor>();
    bleed->bleedingBuff = eng::Templates::Find("Effects/BleedingStack");
    bleed->objectPooler =
        AddPool(bleed->object(), "BleedBurstPool", eng::Templates::Find("Effects/BleedBurst"));
    bleed->se = eng::AudioClip::Load("Audio/Placeholder/explosion");
    d->bleedingExecutor = bleed;
    for (const HitArea& area : kClaws) {
      Damager* hit = AddHitArea(root, area.name, area.offset, area.size, Side::Enemy);
      hit->damagerHitEffect = hit->object().Add<DamagerHitEffectHit>();
      ShowHitArea(*hit, "Sprites/Diego/Claw", eng::Color(1.f, 1.f, 0.8f, 0.75f), 7);
      d->damagers.emplace_back(hit);
    }
    // Index 2 is Claw2, the third swipe, counting from 0. This must follow the loop: before it the
    // list is empty and the index would run past its end.
    d->damagers[2]->buffExecutor = bleed;
    d->theWorldAnim = MakeSpirit(root, *d);
    d->spellBox = AddChild(root, "SpellBox", {1.6f, -0.8f});
    d->gunnerSummon = AddPool(root, "CrawlerPool", eng::Templates::Find(kCrawler));
    d->poolerBarrel = AddPool(root, "BarrelPool", eng::Templates::Find(kBarrel));
    d->poolerBarrel->object().transform().SetLocalPosition(eng::Vec3(0.9f, 0.2f, 0.f));
    d->poolerOil = AddPool(root, "OilPool", eng::Templates::Find(kOil));
    // Oil uses two pools with different jobs: poolerOil above holds the patches on the ground,
    // while OilIgnitePool belongs to this executor and holds the ignition effect.
    auto* oil = AddChild(root, "Oil")->Add<OilExecutor>();
    oil->oilBuff = eng::Templates::Find("Effects/OilStack");
    oil->objectPooler = AddPool(oil->object(), "OilIgnitePool", eng::Templates::Find("Effects/OilIgnite"));
    oil->se = eng::AudioClip::Load("Audio/Placeholder/explosion");
    d->oilExecutor = oil;
    eng::Object* muzzle = AddChild(root, "FireBallMuzzle", {0.8f, 0.1f});
    d->gunnerFireBall =
        AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(kFireBall), "FireBallPool");
    // At the ball's speed of 14, 30 degrees downward gives about 12.1 forward and 7 down, so it
    // drops a little over half a unit for each unit it travels forward.
    d->gunnerFireBall->shootAngle = kFireBallAngle;  // aimed down, at the oil on the ground
    auto* flames = AddChild(root, "Flames")->Add<DiegoFlameGroup>();
    flames->_flamePooler = AddPool(flames->object(), "FlamePool", eng::Templates::Find(kFlame));
    flames->_flameSE = eng::AudioClip::Load("Audio/Placeholder/explosion");
    d->diegoFlameGroup = flames;
    d->attackSE = LoadClips({"Audio/Placeholder/hit", "Audio/Placeholder/hit", "Audio/Placeholder/explosion",
                             "Audio/Placeholder/hit"});
    d->audioAttack = LoadClips({"Audio/Voice/Char08/attack", "Audio/Voice/Char08/attack1"});
    d->audioJumpAttack = LoadClips({"Audio/Voice/Char08/attack"});
    d->audioJumpJump = LoadClips({"Audio/Voice/Char08/attack1", "Audio/Voice/Char08/skill1"});  // by form
    d->audioSpell = LoadClips({"Audio/Voice/Char08/skill", "Audio/Voice/Char08/ultimate"});
    d->audioSpellAir = LoadClips({"Audio/Voice/Char08/skill"});
    d->audioDamage = LoadClips({"Audio/Voice/Char08/hurt"});
    d->audioDamageL = LoadClips({"Audio/Voice/Char08/hurt"});
    d->audioDeath = LoadClips({"Audio/Voice/Char08/death"});
    d->audioVictory = LoadClips({"Audio/Voice/Char08/victory"});
    d->audioVictoryPerfect = LoadClips({"Audio/Voice/Char08/victory"});
    d->theWorld = eng::AudioClip::Load("Audio/Sfx/timeStop");
    d->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Initialising this constant is what runs the registration; RegisterTemplate returns nothing, so
// the comma operator supplies the stored true. The language does not fix the order of such
// initialisation between source files, so lookups of templates registered elsewhere belong inside
// the builder, not in the code run directly from here.
const bool kRegistered = (Diego::RegisterTemplate(), true);
}  // namespace
