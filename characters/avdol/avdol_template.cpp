// The "Player/Avdol" template: character 3 with his fire spirit beside him, its two punch areas
// and ankh spawner, the shared burning executor, the candle spawner at his feet and the fire
// companion; also the candle, the companion and the ankh shot themselves.
#include <array>

#include "characters/avdol/avdol.h"
#include "characters/avdol/bedlam.h"
#include "characters/avdol/fire_candle.h"
#include "characters/avdol/stand_m_red.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/burning_effect.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

namespace {

constexpr const char* kTemplatePath = "Player/Avdol";
constexpr const char* kAnkh = "Bullets/MRedAnkh";
constexpr const char* kCandle = "Player/FireCandle";
constexpr const char* kBedlam = "Player/Bedlam";
constexpr eng::Color kFlame{1.f, 0.6f, 0.25f, 0.75f};

// One punch area, measured from the spirit's strike holder, as MakeSpirit passes it to AddHitArea.
struct HitArea {
  const char* name;
  eng::Vec2 offset;
  eng::Vec2 size;
};
// The normal punch and the strengthened one, which reaches further.
constexpr std::array<HitArea, 2> kSpiritAreas{{
    {"Damager0", {0.9f, 0.1f}, {1.6f, 1.4f}},
    {"Damager1", {1.2f, 0.1f}, {2.4f, 1.8f}},
}};

void RegisterAnkh() {
  RegisterTemplate(kAnkh, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Player, "Sprites/MRed/Ankh", 0.45f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.5f;
    b->Speed = 14.f;
    root.Add<BulletHit>();
  });
}

void RegisterCandle() {
  RegisterTemplate(kCandle, [](eng::Object& root, const TemplateParams&) {
    root.SetName("FireCandle");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/FireCandle/Idle", {1.f, 1.5f}, 6);
    root.Add<eng::Animator>("Player/FireCandle");
    root.Add<eng::BoxCollider>(eng::Vec2(0.6f, 1.2f))->SetTrigger(true);
    // No damage is set here; FireCandle::Init writes it, and the burning executor if unlocked,
    // each time a candle is summoned.
    Damager* d = AddHitArea(root, "Flame", {0.f, 0.f}, {1.2f, 1.4f}, Side::Enemy);
    ShowHitArea(*d, "Sprites/FireCandle/Flame", kFlame, 7);
    auto* c = root.Add<FireCandle>();
    c->MaximumHP = 50;
    c->moveSpeed = 3.f;
    // AutoDecision searches with this mask, so it decides what the candle can chase, apart from
    // what its flame can hit.
    c->TargetLayerMask = SideMask(Side::Enemy);
    c->damager = d;
  });
}

void RegisterBedlam() {
  RegisterTemplate(kBedlam, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Bedlam");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Bedlam/Idle", {3.f, 3.f}, 4);
    root.Add<eng::Animator>("Player/Bedlam");
    // Added before the areas so that they can be appended to its list. Bedlam hands out damage and
    // burning through that list alone, so an area left out of it would get neither.
    auto* b = root.Add<Bedlam>();
    // A ring of flame around him and a burst just ahead, taking turns.
    Damager* ring = AddHitArea(root, "Ring", {0.f, 0.f}, {3.f, 2.6f}, Side::Enemy);
    // The burst covers x from 0.3 to 2.1, which reaches 0.6 beyond the ring's edge at 1.5.
    Damager* burst = AddHitArea(root, "Burst", {1.2f, 0.f}, {1.8f, 1.6f}, Side::Enemy);
    for (Damager* d : {ring, burst}) {
      ShowHitArea(*d, "Sprites/Bedlam/Flame", kFlame, 6);
      b->bullet.emplace_back(d);
    }
  });
}

// Builds the spirit, its strike holder with both punch areas, and the ankh muzzle, then returns
// the stand for the player to be wired to.
StandMRed* MakeSpirit(eng::Object& root) {
  eng::Object* spirit =
      AddSpiritSlot(root, {"MRed", {-0.55f, 0.35f}, "Sprites/MRed/Idle", {4.f, 4.f}, 4, "Player/MRed"});
  auto* stand = spirit->Add<StandMRed>();
  // The clips switch the holder; which of the two areas is inside it is the skill slot's pick.
  eng::Object* strike = AddChild(*spirit, "Strike");
  // While the holder is off, an area inside it stays out of the scene even if that area is itself
  // switched on.
  strike->SetActive(false);
  // The far edge is offset plus half the width: 0.9 + 0.8 = 1.7 for the normal punch, 1.2 + 1.2 =
  // 2.4 for the strengthened one. List order matters, since index 0 is taken below as the default.
  for (const HitArea& area : kSpiritAreas) {
    Damager* d = AddHitArea(*strike, area.name, area.offset, area.size, Side::Enemy);
    // The hit is credited to the spirit, not to the holder the area hangs on.
    d->attacker = spirit;
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/MRed/Fist", kFlame, 7);
    stand->damager.emplace_back(d);
  }
  stand->damager[0]->object().SetActive(true);
  eng::Object* muzzle = AddChild(*spirit, "AnkhMuzzle", {0.9f, 0.2f});
  stand->gunnerSpell = AddSpawner<FireAnkh>(*muzzle, eng::Templates::Find(kAnkh), "AnkhPool");
  return stand;
}

}  // namespace

// The ankh, candle and companion are registered ahead of the player, whose builder finds them by
// key. The leading colons on the last call are needed: inside this class the bare name would mean
// this method, which takes no arguments.
void Avdol::RegisterTemplate() {
  RegisterAnkh();
  RegisterCandle();
  RegisterBedlam();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Avdol", "Sprites/Avdol/Idle", "Player/Avdol"});
    StandMRed* stand = MakeSpirit(root);
    // One executor serves all his fire: Avdol passes this same object to the spirit, the candle
    // and the companion, and SetAtkRelational sets its damage once.
    auto* burning = root.Add<BurningExecutor>();
    burning->fx = eng::Templates::Find("Effects/Burning");
    eng::Object* feet = AddChild(root, "CandleSpawn", {0.8f, -0.4f});
    auto* candles = AddSpawner<GunnerSummon>(*feet, eng::Templates::Find(kCandle), "CandlePool");
    auto* a = root.Add<Avdol>();
    a->standMRed = stand;
    // The same stand is stored twice, once under its own type for Avdol's calls and once in the
    // field named playerStand.
    a->playerStand = stand;
    a->burningExecutor = burning;
    a->gunnerSummon = candles;
    // Only the template is kept; DoBedlam creates the companion at the first call and reuses him,
    // whereas candles come through their spawner.
    a->bedlamGO = eng::Templates::Find(kBedlam);
    a->audioAttack = LoadClips({"Audio/Voice/Char03/attack", "Audio/Voice/Char03/attack1"});
    a->audioMoveAttack = LoadClips({"Audio/Voice/Char03/attack1"});
    a->audioJumpAttack = LoadClips({"Audio/Voice/Char03/attack"});
    a->audioSpell = LoadClips({"Audio/Voice/Char03/skill"});
    // Order matters: AnimJumpJump plays index 0 with the candle and index 1 with the companion.
    a->jumpJumpSE = LoadClips({"Audio/Voice/Char03/skill1", "Audio/Voice/Char03/ultimate"});
    a->audioDamage = LoadClips({"Audio/Voice/Char03/hurt"});
    a->audioDamageL = LoadClips({"Audio/Voice/Char03/hurt"});
    a->audioDeath = LoadClips({"Audio/Voice/Char03/death"});
    a->audioVictory = LoadClips({"Audio/Voice/Char03/victory"});
    a->audioVictoryPerfect = LoadClips({"Audio/Voice/Char03/victory"});
    a->artistic = eng::Resources::LoadSprite("Sprites/MRed/Victory");
    a->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Registers the templates during static initialisation; the constant's value carries no
// information.
const bool kRegistered = (Avdol::RegisterTemplate(), true);
}  // namespace
