// The templates of the three spirit-less fighters ("Player/Caesar", "Player/Jnt",
// "Player/Tanjirou"), their shots and slam, and the animator states that keep their combo step.
#include <array>
#include <span>
#include <vector>

#include "characters/combo/caesar.h"
#include "characters/combo/jonathan.h"
#include "characters/combo/tanjirou.h"
#include "core/attack_modifiers.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_behaviour.h"
#include "engine/render/sprite.h"

namespace {

// One row of a fighter's hit table. A row's place in its array becomes its index in damagers,
// which the damage tables and kBarrageDamager count on, so rows must not be reordered on their
// own.
struct HitArea {
  const char* name;
  eng::Vec2 offset;
  eng::Vec2 size;
};

// Builds one damager against enemies for each row and returns them in row order, so out[i] belongs
// to areas[i]. All areas of a fighter share one sprite and tint.
std::vector<eng::Ref<Damager>> AddHitAreas(eng::Object& root, std::span<const HitArea> areas,
                                           const char* look, eng::Color tint) {
  std::vector<eng::Ref<Damager>> out;
  for (const HitArea& a : areas) {
    Damager* d = AddHitArea(root, a.name, a.offset, a.size, Side::Enemy);
    // The effect goes on the damager's own object, not on the root, so each area has its own.
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, look, tint, 6);
    out.emplace_back(d);
  }
  return out;
}

// A bubble spawner on a child of its own, which the kit moves about before each shot.
GunnerVelocityDmg* AddBubbles(eng::Object& root, const char* name, int angle) {
  eng::Object* muzzle = AddChild(root, name);
  auto* g = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find("Bullets/Bubble"), "Pool");
  // Set on the spawner rather than in the template, so one bubble template serves three uses: 0
  // for the combo, -30 for the air jump and 10 for the skill.
  g->shootAngle = angle;
  return g;
}

// A look that plays once where it is dropped and goes back to its pool.
void RegisterFlash(const char* path, const char* sprite, eng::Vec2 size) {
  // The lambda keeps the sprite pointer, not a copy of its text, so the string must live as long
  // as the registration; the literals passed below do.
  RegisterTemplate(path, [sprite, size](eng::Object& root, const TemplateParams&) {
    AddLook(root, sprite, size, 23);
    // A look and an animator but no damager: these flashes do no harm themselves.
    root.Add<eng::Animator>("Effects/ComboFlash");
  });
}

// The fighters' builders below find these templates by path through Templates::Find, so a path
// changed here must be changed there too.
void RegisterShots() {
  // Slow, drifting up a little; pops on the first foe.
  RegisterTemplate("Bullets/Bubble", [](eng::Object& root, const TemplateParams&) {
    Damager* d = AddShot(root, Side::Player, "Sprites/Effects/Bubble", 0.3f);
    // The template's own value; the bubble spawners also have entries in Caesar's damage table.
    d->damage = 5;
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.6f;
    b->Speed = 7.f;
    b->ay = 0.05f;
    // The bubble has this part and the wave below does not, which matches their behaviour: one
    // ends on a foe, the other carries on.
    root.Add<BulletHit>();
  });
  // The wave the paid air jump throws: fast, flat, through several foes.
  RegisterTemplate("Bullets/WaterWave", [](eng::Object& root, const TemplateParams&) {
    Damager* d = AddShot(root, Side::Player, "Sprites/Effects/WaterWave", 0.5f);
    d->damage = 45;
    auto* b = root.Add<BulletVelocity>();
    b->dur = 0.8f;
    b->Speed = 16.f;
  });
  // The ring a dive leaves on landing; its damage is set each time it is taken.
  RegisterTemplate("Effects/TanSlam", [](eng::Object& root, const TemplateParams&) {
    // Built without AddShot, so the layer and the target mask are set by hand: the ring itself is
    // on the player's side, and its mask picks out enemies.
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Effects/WaterRing", {4.f, 1.5f}, 23);
    auto* d = root.Add<Damager>();
    // Equal to the size of the look, so the ring on screen and the area that hurts agree; change
    // both together.
    d->size = eng::Vec2(4.f, 1.5f);
    d->Layers = SideMask(Side::Enemy);
    d->damage = 20;
    // Points at the damager on this same object; the 20 above is just what it holds until another
    // damage is set.
    root.Add<DamagerSetDmg>()->damager = d;
    root.Add<eng::Animator>("Effects/ComboFlash");
  });
  RegisterFlash("Effects/WaterSweep", "Sprites/Effects/WaterSweep", {2.5f, 2.f});
  // Shares the slam ring's sprite at a smaller size, 3 by 1.2 against 4 by 1.5.
  RegisterFlash("Effects/WaterSplash", "Sprites/Effects/WaterRing", {3.f, 1.2f});
}

// Each fighter has a pair, one behaviour for attacking and one for idling. The two belong
// together: Caesar's and Jonathan's attack states move the combo on, and their idle states bring
// it back to step 0.
void RegisterBehaviours() {
  eng::StateBehaviours::Register<CaesarAttack>("CaesarAttack");
  eng::StateBehaviours::Register<CaesarIdle>("CaesarIdle");
  eng::StateBehaviours::Register<JntAttack>("JntAttack");
  eng::StateBehaviours::Register<JntIdle>("JntIdle");
  eng::StateBehaviours::Register<TanAttack>("TanAttack");
  eng::StateBehaviours::Register<TanIdle>("TanIdle");
}

}  // namespace

// The leading :: in the body picks the free function. Inside this member the plain name would find
// the member itself, which takes no arguments, and the call would not compile.
void Caesar::RegisterTemplate() {
  ::RegisterTemplate("Player/Caesar", [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Caesar", "Sprites/Caesar/Idle", "Player/Caesar"});
    // The two middle steps and the dive.
    static constexpr std::array<HitArea, 2> kAreas{{
        {"Damager0", {1.1f, 0.f}, {1.6f, 1.4f}},
        {"Damager1", {0.6f, -0.6f}, {1.4f, 1.2f}},
    }};
    auto* c = root.Add<Caesar>();
    // The dive's box hangs 0.6 below his centre, where the feet strike, while the combo blow's box
    // is level with it.
    c->damagers = AddHitAreas(root, kAreas, "Sprites/Caesar/Kick", eng::Color(1.f, 0.9f, 0.6f, 0.7f));
    // Three spawners instead of a shared one, because each use has its own angle and its own entry
    // in the damage table, and Blow moves the one it fires.
    c->gunnerAttack2 = AddBubbles(root, "Bubbles", 0);
    c->gunnerJumpJump = AddBubbles(root, "JumpBubbles", -30);
    c->gunnerSpell = AddBubbles(root, "SpellBubbles", 10);
    // The executor gets its buff template here, since AnimSpellExitEnter later passes it nothing
    // but the target.
    auto* trap = root.Add<BubbleBarrierExecutor>();
    trap->bubbleBarrierBuff = eng::Templates::Find("Effects/BubbleBarrier");
    c->bubbleBarrierExecutor = trap;
    c->popAttack = eng::AudioClip::Load("Audio/Sfx/bubble");
    c->popSpell = eng::AudioClip::Load("Audio/Sfx/bubble");
    c->highJumpSe = eng::AudioClip::Load("Audio/Sfx/spring");
    c->artisticHighJump = eng::LoadSprite("Sprites/Effects/Bubble");
    c->artistic = eng::LoadSprite("Sprites/Caesar/Victory");
    // A single clip at index 0, the index Attack asks for on the finishing step.
    c->audioAttack = LoadClips({"Audio/Voice/Char13/attack1"});
    c->audioJumpAttack = LoadClips({"Audio/Voice/Char13/attack", "Audio/Voice/Char13/attack1"});
    c->audioJumpJump = LoadClips({"Audio/Voice/Char13/attack"});
    // The trap's call, (unused), the bubbles' rise and the pop.
    c->audioSpell = LoadClips({"Audio/Voice/Char13/skill", "Audio/Voice/Char13/skill1",
                               "Audio/Voice/Char13/skill1", "Audio/Voice/Char13/ultimate"});
    // A separate set from audioSpell, whose clips are chosen by fixed index: 0 as the trap starts,
    // 2 and 3 from the clip's events. Inserting a clip there would shift those.
    c->audioSpellAir = LoadClips({"Audio/Voice/Char13/skill"});
    c->audioDamage = LoadClips({"Audio/Voice/Char13/hurt"});
    c->audioDamageL = LoadClips({"Audio/Voice/Char13/hurt"});
    c->audioDeath = LoadClips({"Audio/Voice/Char13/death"});
    c->audioVictory = LoadClips({"Audio/Voice/Char13/victory"});
    c->audioVictoryPerfect = LoadClips({"Audio/Voice/Char13/victory"});
    c->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

void Jonathan::RegisterTemplate() {
  ::RegisterTemplate("Player/Jnt", [](eng::Object& root, const TemplateParams&) {
    // The body is named Jonathan, but the template and sprite paths use Jnt; the two spellings are
    // not interchangeable in lookups.
    AddPlayerBody(root, {"Jonathan", "Sprites/Jnt/Idle", "Player/Jnt"});
    // Index 5 is the barrage's box, the one kBarrageDamager names, and index 6 is the finisher's,
    // the largest of the seven. A row inserted before them would shift both, and the damage table
    // with them.
    static constexpr std::array<HitArea, 7> kAreas{{
        {"Damager0", {1.1f, 0.1f}, {1.6f, 1.4f}},
        {"Damager1", {1.1f, 0.1f}, {1.7f, 1.4f}},
        {"Damager2", {1.2f, 0.f}, {1.9f, 1.6f}},
        {"Damager3", {1.f, -0.3f}, {1.7f, 1.6f}},
        {"Damager4", {0.9f, -0.4f}, {1.6f, 1.2f}},
        {"Damager5", {1.2f, 0.1f}, {2.f, 1.6f}},
        {"Damager6", {1.3f, 0.1f}, {2.2f, 1.8f}},
    }};
    auto* j = root.Add<Jonathan>();
    j->damagers = AddHitAreas(root, kAreas, "Sprites/Jnt/Fist", eng::Color(1.f, 0.85f, 0.4f, 0.7f));
    // The :: is needed because inside a Jonathan member the plain name BashOfTheDeep means the
    // field, not the class.
    auto* bash = root.Add<::BashOfTheDeep>();
    // Only the parts are joined here; how often the heavy blow comes, its factor and its stun time
    // are given by Upgrade through SetupSkill.
    bash->stunExecutor = root.Add<StunExecutor>();
    bash->stunExecutor->fx = eng::Templates::Find("Effects/StunMarker");
    j->BashOfTheDeep = bash;
    // Pictures and positions are paired by index. AnimVictoryArt checks both lengths, so an entry
    // without a partner is not shown.
    j->VictoryArtisticSprite = {eng::LoadSprite("Sprites/Jnt/VictoryArt"),
                                eng::LoadSprite("Sprites/Jnt/VictoryArt")};
    j->VictoryArtisticTransform = {{0.8f, 1.2f}, {-0.8f, 1.4f}};
    j->audioAttack = LoadClips({"Audio/Voice/Char11/attack", "Audio/Voice/Char11/attack1"});
    j->audioMoveAttack = LoadClips({"Audio/Voice/Char11/attack1"});
    j->audioJumpAttack = LoadClips({"Audio/Voice/Char11/attack"});
    j->audioJumpJump = LoadClips({"Audio/Voice/Char11/attack1"});
    // (unused), the barrage's call, its war cry.
    j->audioSpell =
        LoadClips({"Audio/Voice/Char11/skill", "Audio/Voice/Char11/skill", "Audio/Voice/Char11/ultimate"});
    j->audioSpellAir = LoadClips({"Audio/Voice/Char11/skill1"});
    j->audioDamage = LoadClips({"Audio/Voice/Char11/hurt"});
    j->audioDamageL = LoadClips({"Audio/Voice/Char11/hurt"});
    j->audioDeath = LoadClips({"Audio/Voice/Char11/death"});
    j->audioVictory = LoadClips({"Audio/Voice/Char11/victory"});
    j->audioVictoryPerfect = LoadClips({"Audio/Voice/Char11/victory"});
    j->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

void Tanjirou::RegisterTemplate() {
  ::RegisterTemplate("Player/Tanjirou", [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Tanjirou", "Sprites/Tanjirou/Idle", "Player/Tanjirou"});
    static constexpr std::array<HitArea, 5> kAreas{{
        {"Damager0", {1.1f, 0.f}, {1.7f, 1.4f}},
        {"Damager1", {1.1f, 0.1f}, {1.8f, 1.5f}},
        {"Damager2", {1.2f, 0.f}, {2.f, 1.8f}},
        {"Damager3", {1.4f, 0.f}, {2.8f, 2.f}},
        {"Damager4", {0.9f, -0.3f}, {1.8f, 1.6f}},
    }};
    auto* t = root.Add<Tanjirou>();
    // Fills damagers in the order of the five rows above.
    t->damagers = AddHitAreas(root, kAreas, "Sprites/Tanjirou/Slash", eng::Color(0.6f, 0.85f, 1.f, 0.75f));
    t->mpToGive = root.Add<MpToGive>();
    // The muzzle sits 0.6 ahead of his centre, so the wave starts in front of him and not inside
    // his body.
    t->gunnerJumpJump = AddSpawner<GunnerVelocityDmg>(*AddChild(root, "WaveMuzzle", {0.6f, 0.f}),
                                                      eng::Templates::Find("Bullets/WaterWave"), "Pool");
    eng::Object* sweep = AddChild(root, "Sweep");
    t->gunnerSpell = AddSpawner<GunnerPosition>(*sweep, eng::Templates::Find("Effects/WaterSweep"), "Pool");
    // Three points 0.8 apart that step forward and slightly down, from (0.8, 0.2) to (2.4, -0.2).
    // As children of the sweep object they move along with it, and the list keeps this order.
    for (eng::Vec2 p : {eng::Vec2(0.8f, 0.2f), eng::Vec2(1.6f, 0.f), eng::Vec2(2.4f, -0.2f)})
      t->spellShootPoint.emplace_back(AddChild(*sweep, "Point", p));
    // A bare pool where the other effects use spawners: the ring carries a damager whose damage is
    // set whenever one is taken.
    t->slamPooler =
        AddPool(*AddChild(root, "SlamPoint", {0.f, -0.6f}), "Pool", eng::Templates::Find("Effects/TanSlam"));
    // Visual only, and placed 0.2 lower than the slam ring it goes with.
    t->gunnerSlam1 = AddSpawner<GunnerPosition>(*AddChild(root, "Splash", {0.f, -0.8f}),
                                                eng::Templates::Find("Effects/WaterSplash"), "Pool");
    t->attackSE = LoadClips({"Audio/Sfx/slash", "Audio/Sfx/slash", "Audio/Sfx/slashHeavy"});
    t->audioJumpJump = LoadClips({"Audio/Voice/Char05/attack1"});
    t->audioJumpAttack = LoadClips({"Audio/Voice/Char05/attack"});
    t->audioSpell = LoadClips({"Audio/Voice/Char05/skill"});
    t->audioSpellAir = LoadClips({"Audio/Voice/Char05/skill1", "Audio/Voice/Char05/ultimate"});
    t->audioDamage = LoadClips({"Audio/Voice/Char05/hurt"});
    t->audioDamageL = LoadClips({"Audio/Voice/Char05/hurt"});
    t->audioDeath = LoadClips({"Audio/Voice/Char05/death"});
    t->audioVictory = LoadClips({"Audio/Voice/Char05/victory"});
    t->audioVictoryPerfect = LoadClips({"Audio/Voice/Char05/victory"});
    t->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// The comma operator runs the calls from left to right while statics are initialised, so the shots
// are registered before the fighters whose builders look them up. The constant exists to trigger
// this and ends up true.
const bool kRegistered = (RegisterBehaviours(), RegisterShots(), Caesar::RegisterTemplate(),
                          Jonathan::RegisterTemplate(), Tanjirou::RegisterTemplate(), true);
}  // namespace
