// The "Player/Pol" template: character 2 with his sword spirit and its five blade areas and shot,
// the four fire balls of his shield, the clone layer and its pool, and the fire helper with her
// two fans; also the clone, the spirit's shot and the helper's fire.
#include <array>

#include "characters/avdol/flame_guard.h"
#include "characters/polnareff/avdol_spt.h"
#include "characters/polnareff/polnareff.h"
#include "characters/polnareff/stand_silver_c.h"
#include "characters/polnareff/wukongs_command.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_behaviour.h"

namespace {

// Template names serve as lookup keys, so the string registered and the string passed to Find must
// be the same; these constants ensure that.
constexpr const char* kTemplatePath = "Player/Pol";
constexpr const char* kShot = "Bullets/SilverCShot";
constexpr const char* kFire = "Bullets/AvdolSptFire";
constexpr const char* kClone = "Player/SilverCClone";
constexpr eng::Color kSteel{0.85f, 0.9f, 1.f, 0.8f};
// Fixed damage for the helper's fire: Polnareff::SetAtkRelational passes attack on to the spirit
// and the clones, not to the helper.
constexpr int kHelperFireDamage = 20;

// One row for each blade; the row's place in kAreas becomes its index in StandSilverC::damager.
struct HitArea {
  const char* name;
  eng::Vec2 offset;  // from the spirit
  eng::Vec2 size;
};
// The thrust, the walking lunge, the air cut, and the two light flurries beside them.
constexpr std::array<HitArea, StandSilverC::kAreas> kAreas{{
    {"Damager0", {1.1f, 0.1f}, {2.f, 0.8f}},
    {"Damager1", {1.2f, 0.1f}, {2.4f, 1.f}},
    {"Damager2", {1.f, -0.2f}, {2.2f, 1.8f}},
    {"Damager3", {1.2f, 0.4f}, {2.2f, 1.4f}},
    {"Damager4", {1.f, -0.4f}, {2.f, 1.4f}},
}};
// Where the shield's balls hang around him, outermost first to go out last.
constexpr std::array<eng::Vec2, 4> kBalls{{{0.f, 1.4f}, {-0.9f, 0.5f}, {0.9f, 0.5f}, {0.f, -0.6f}}};

// The spirit's shot gets no damage here, because StandSilverC::SetDmg sets it through the spawner.
// The helper's fire gets its constant at once.
void RegisterShots() {
  RegisterTemplate(kShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Player, "Sprites/SilverC/Shot", 0.25f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.f;
    b->Speed = 20.f;
    root.Add<BulletHit>();
  });
  RegisterTemplate(kFire, [](eng::Object& root, const TemplateParams&) {
    Damager* d = AddShot(root, Side::Player, "Sprites/Effects/FireBall_0", 0.3f);
    d->damage = kHelperFireDamage;
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.5f;
    b->Speed = 12.f;
    root.Add<BulletHit>();
  });
}

void RegisterClone() {
  RegisterTemplate(kClone, [](eng::Object& root, const TemplateParams&) {
    root.SetName("SilverCClone");
    // The clone's body is on the player's side, while its strike area and its search mask both aim
    // at enemies.
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/SilverC/Idle", {4.f, 4.f}, 3)->SetColor(eng::Color(0.8f, 0.85f, 1.f, 0.7f));
    Damager* d = AddHitArea(root, "Strike", {0.f, 0.f}, {4.f, 2.4f}, Side::Enemy);
    ShowHitArea(*d, "Sprites/SilverC/Thrust", kSteel, 7);
    // SilverChariotJumpJump looks for an Animator on its own object in OnCreate, so the two must
    // share this root.
    root.Add<eng::Animator>("Player/SilverCClone");
    auto* c = root.Add<SilverChariotJumpJump>();
    c->targetLayer = SideMask(Side::Enemy);
    // Through this link WukongsCommand can hand the current damage to a pooled clone before
    // switching it on.
    c->damager = d;
  });
}

StandSilverC* MakeSpirit(eng::Object& root) {
  eng::Object* spirit = AddSpiritSlot(
      root, {"SilverC", {-0.55f, 0.35f}, "Sprites/SilverC/Idle", {4.f, 4.f}, 4, "Player/SilverC"});
  auto* stand = spirit->Add<StandSilverC>();
  // The order of the areas must hold: the damage table addresses them by index, the fire mode
  // scales 0 to 2, and AnimAttack resets 0 and 3.
  for (const HitArea& area : kAreas) {
    Damager* d = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    // Hits are credited to the spirit object rather than to the player's root.
    d->attacker = spirit;
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/SilverC/Thrust", kSteel, 7);
    stand->damager.emplace_back(d);
  }
  eng::Object* muzzle = AddChild(*spirit, "ShotMuzzle", {1.f, 0.2f});
  // The spawner is of the Dmg kind so that the shot's damage can follow the player's attack.
  stand->gunnerSpell = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(kShot), "ShotPool");
  return stand;
}

FlameGuard* MakeShield(eng::Object& root) {
  eng::Object* holder = AddChild(root, "FlameGuard");
  auto* guard = holder->Add<FlameGuard>();
  for (eng::Vec2 at : kBalls) {
    eng::Object* ball = AddChild(*holder, "FireBall", at);
    AddLook(*ball, "Sprites/Effects/FireBall_0", {0.8f, 0.4f}, 8);
    // The balls start hidden, and the guard receives them in kBalls order, which decides the order
    // in which they go out.
    ball->SetActive(false);
    guard->fireBalls.emplace_back(ball);
  }
  guard->se = eng::AudioClip::Load("Audio/Sfx/fire");
  return guard;
}

AvdolSpt* MakeHelper(eng::Object& root) {
  eng::Object* o = AddChild(root, "AvdolSpt", {-1.2f, 0.f});
  AddLook(*o, "Sprites/Avdol/Idle", {1.5f, 2.25f}, 3);
  o->Add<eng::Animator>("Player/AvdolSpt");
  auto* helper = o->Add<AvdolSpt>();
  // Two hands at the same spot, each with its own spawner and pool, so the two fans do not draw on
  // each other's fire.
  eng::Object* hand = AddChild(*o, "FireHand", {0.4f, 0.4f});
  helper->gunnerFire = AddSpawner<GunnerVelocity>(*hand, eng::Templates::Find(kFire), "FirePool");
  eng::Object* hand1 = AddChild(*o, "FireHand1", {0.4f, 0.4f});
  helper->gunnerFire1 = AddSpawner<GunnerVelocity>(*hand1, eng::Templates::Find(kFire), "FirePool1");
  helper->se = LoadClips({"Audio/Voice/Char03/skill", "Audio/Sfx/fireball", "Audio/Voice/Char03/ultimate"});
  return helper;
}

}  // namespace

// Registers the guard behaviour by name, then the small templates, then the player that looks them
// up with Find. The player's parts are built only when the template is used. The leading :: is
// needed because this member hides the free function of the same name.
void Polnareff::RegisterTemplate() {
  eng::StateBehaviours::Register<SilverChariotGuard>("SilverChariotGuard");
  RegisterShots();
  RegisterClone();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Polnareff", "Sprites/Pol/Idle", "Player/Pol"});
    StandSilverC* stand = MakeSpirit(root);
    FlameGuard* guard = MakeShield(root);
    auto* clones = root.Add<WukongsCommand>();
    // The pool is filled from the clone template, so RegisterClone must have run before a player
    // is built.
    clones->poller = AddPool(root, "ClonePool", eng::Templates::Find(kClone));
    clones->se = eng::AudioClip::Load("Audio/Sfx/slash");
    AvdolSpt* helper = MakeHelper(root);
    // The player component is added after its parts, so the refs below can be filled directly from
    // the pointers the helpers returned.
    auto* p = root.Add<Polnareff>();
    p->standSilver = stand;
    // The same spirit is stored twice: standSilver for this class's own calls, playerStand for the
    // base class.
    p->playerStand = stand;
    p->flameGuard = guard;
    p->wukongsCommand = clones;
    p->avdolSpt = helper;
    p->artistic = eng::Resources::LoadSprite("Sprites/SilverC/Victory");
    p->audioAttack = LoadClips({"Audio/Voice/Char02/attack", "Audio/Voice/Char02/attack1"});
    p->audioMoveAttack = LoadClips({"Audio/Voice/Char02/attack1"});
    p->audioJumpAttack = LoadClips({"Audio/Voice/Char02/attack"});
    // CharSkill plays index 0 of this list, so it needs at least one clip; with an empty list the
    // skill stays silent.
    p->audioSpell = LoadClips({"Audio/Voice/Char02/skill"});
    p->audioDamage = LoadClips({"Audio/Voice/Char02/hurt"});
    p->audioDamageL = LoadClips({"Audio/Voice/Char02/hurt"});
    p->audioDeath = LoadClips({"Audio/Voice/Char02/death"});
    p->audioVictory = LoadClips({"Audio/Voice/Char02/victory"});
    p->audioVictoryPerfect = LoadClips({"Audio/Voice/Char02/victory"});
    p->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Initialising this constant runs the registration at program start, with no call from elsewhere;
// the comma expression merely supplies a value to store.
const bool kRegistered = (Polnareff::RegisterTemplate(), true);
}  // namespace
