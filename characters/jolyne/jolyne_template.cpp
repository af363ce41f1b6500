// The "Player/Jln" template: character 6 with her string spirit, the web traps and their slow,
// the dodge counter with its indicator, the lightning assist and the air assist; also the webs,
// the decoy, the lightning figure, the bolt and the air figure themselves.
#include <array>

#include "characters/jolyne/jolyne.h"
#include "characters/jolyne/lightning_bolt.h"
#include "characters/jolyne/plunging_inside.h"
#include "characters/jolyne/spinners_snare.h"
#include "characters/jolyne/stand_stone_free.h"
#include "core/attack_modifiers.h"
#include "core/bullet.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"

namespace {

// These paths are the keys under which the templates are registered and later found, so both uses
// must go through the same constant.
constexpr const char* kTemplatePath = "Player/Jln";
constexpr const char* kWeb = "Player/JlnWeb";
constexpr const char* kWebL = "Player/JlnWebL";
constexpr const char* kDecoy = "Player/JlnDecoy";
constexpr const char* kWet = "Player/JlnWet";
constexpr const char* kBolt = "Bullets/JlnBolt";
constexpr const char* kJot = "Player/JlnJot";
constexpr eng::Color kThread{0.75f, 0.95f, 1.f, 0.8f};
constexpr float kWebClear = 0.5f;  // a foe left in a web is stung (and slowed) again this often

struct HitArea {
  const char* name;
  eng::Vec2 offset;  // from the spirit
  eng::Vec2 size;
};
// Spirit areas other than the string's tip: quick jab, kick, air chop (by damage factor order).
constexpr std::array<HitArea, 3> kSpiritAreas{{
    {"Damager0", {0.9f, 0.1f}, {1.6f, 1.4f}},
    {"Damager2", {1.1f, -0.2f}, {2.f, 1.6f}},
    {"Damager3", {0.9f, 0.f}, {1.8f, 1.8f}},
}};

// A web's hit area on a child, so that its clips can take it down without the object.
void AddWebArea(eng::Object& root, eng::Vec2 size, const char* sprite) {
  // The look is added to this child too, so switching the child off hides the picture along with
  // the hit area while the root and its animator stay active.
  eng::Object* web = AddChild(root, "Web");
  auto* d = web->Add<DamagerListAutoClear>();
  d->size = size;
  d->Layers = SideMask(Side::Enemy);
  // The same foe can be struck again after this interval. It equals kWebSlowSeconds, 0.5 s, so
  // changing one of the two alters how closely one slow follows another.
  d->clearCD = kWebClear;
  AddLook(*web, sprite, size, 3)->SetColor(kThread);
}

void RegisterWebs() {
  RegisterTemplate(kWeb, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JlnWeb");
    root.SetLayer(SideLayer(Side::Player));
    // A strand hung from the top of the picture to the bottom.
    AddWebArea(root, {1.5f, 14.f}, "Sprites/JlnWeb/Strand");
  });
  RegisterTemplate(kWebL, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JlnWebL");
    root.SetLayer(SideLayer(Side::Player));
    // Far wider than a strand, 24 against 1.5 units, because this one web has to cover the picture
    // by itself.
    AddWebArea(root, {24.f, 13.f}, "Sprites/JlnWeb/Large");
    // The large web has its own animator, which the strand does without; its clips can switch the
    // "Web" child by name.
    root.Add<eng::Animator>("Player/JlnWebL");
  });
}

void RegisterDecoy() {
  RegisterTemplate(kDecoy, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JlnDecoy");
    // Stands on the floor: its feet at the object.
    eng::Object* look = AddChild(root, "Look", {0.f, 1.125f});
    // The look is 2.25 high and its child sits 1.125 up, half of that, so the picture spans 0 to
    // 2.25 above the root. Change the height and the offset together.
    AddLook(*look, "Sprites/JlnDecoy/Idle", {1.5f, 2.25f}, 4);
    root.Add<eng::Animator>("Player/JlnDecoy");
  });
}

void RegisterLightning() {
  RegisterTemplate(kWet, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JlnWet");
    AddLook(root, "Sprites/JlnWet/Idle", {1.5f, 2.25f}, 4);
    // LightningBolt::Summon plays "Combo" or "Spell" on this animator, so it has to sit on the
    // root, where Summon looks for it.
    root.Add<eng::Animator>("Player/JlnWet");
  });
  RegisterTemplate(kBolt, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JlnBolt");
    root.SetTag("Bullet");
    root.SetLayer(SideLayer(Side::Player));
    // The object sits on the ground; the bolt rises from it.
    eng::Object* look = AddChild(root, "Look", {0.f, 3.f});
    AddLook(*look, "Sprites/JlnBolt/Bolt", {1.5f, 6.f}, 21);
    // Centred 3 up with a height of 6, the strike reaches from the ground to 6 above it, the same
    // span as the look. Moving one without the other would make the hit disagree with the picture.
    eng::Object* strike = AddChild(root, "Strike", {0.f, 3.f});
    auto* d = strike->Add<Damager>();
    d->size = {1.4f, 6.f};
    d->Layers = SideMask(Side::Enemy);
    d->damagerHitEffect = strike->Add<DamagerHitEffectHit>();
    // The damager is on a child, but AnimFire looks for DamagerSetDmg on the bolt's root; this
    // link carries the damage across.
    root.Add<DamagerSetDmg>()->damager = d;
    // A bolt lasts 0.3 s per use. As bolts come from a pool, AnimFire resets this time before
    // showing one again.
    root.Add<Bullet>()->dur = 0.3f;
  });
}

void RegisterAirFigure() {
  RegisterTemplate(kJot, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JlnJot");
    root.SetLayer(SideLayer(Side::Player));
    eng::Object* look = AddChild(root, "Look");
    AddLook(*look, "Sprites/JlnJot/Idle", {4.f, 4.f}, 6);
    root.Add<eng::Animator>("Player/JlnJot");
    // On the root, because JotaroSpt::JotSummon fetches it from the object it has just
    // instantiated.
    auto* j = root.Add<JotaroSptJot>();
    // One unit ahead in the figure's own frame, so the area turns with the figure when Place
    // rotates it to face the foe.
    Damager* d = AddHitArea(root, "Hit", {1.f, 0.f}, {2.2f, 1.8f}, Side::Enemy);
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    j->damager = d;
    // The order is fixed by the indexes in AnimJotAudio: 0, 2 and 4 are played as sounds at the
    // figure, 1 and 3 as player voices. Inserting a clip shifts those that follow.
    j->se = LoadClips({"Audio/Sfx/punchRush", "Audio/Voice/Char00/skill", "Audio/Sfx/hitMedium",
                       "Audio/Voice/Char00/attack1", "Audio/Sfx/hitHeavy"});
  });
}

// Builds the spirit with its four hit areas. Three are fixed boxes from kSpiritAreas; the fourth
// rides on the string, which is a separate child so that it can be shown and hidden by itself.
StandStoneFree* MakeSpirit(eng::Object& root) {
  eng::Object* spirit = AddSpiritSlot(
      root, {"StoneFree", {-0.55f, 0.35f}, "Sprites/StoneFree/Idle", {4.f, 4.f}, 4, "Player/StoneFree"});
  auto* stand = spirit->Add<StandStoneFree>();
  // Sized up front, because the areas are stored by index below and not appended.
  stand->damager.resize(StandStoneFree::kDamagers);
  // Where each entry of kSpiritAreas goes in the damager list: the third entry, "Damager3", lands
  // in slot 3, not 2. The tip is stored separately under kTip.
  const int slots[] = {0, 2, 3};
  for (size_t i = 0; i < kSpiritAreas.size(); ++i) {
    const HitArea& area = kSpiritAreas[i];
    Damager* d = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/StoneFree/Fist", kThread, 7);
    stand->damager[static_cast<size_t>(slots[i])] = d;
  }
  // The string starts at her spirit's hand and grows forward; its tip is the fourth area.
  eng::Object* string = AddChild(*spirit, "String", {0.5f, 0.1f});
  // Hidden at the start, and the tip's hit area with it, since the tip is a child of the string.
  string->SetActive(false);
  auto* line = AddLook(*string, "Sprites/StoneFree/String", {1.f, 1.f}, 6);
  line->SetColor(kThread);
  stand->moveAttackSprite = line;
  Damager* tip = AddHitArea(*string, "Tip", {0.f, 0.f}, {1.4f, 1.2f}, Side::Enemy);
  tip->attacker = spirit;  // the spirit's critical strike counts the tip's hits too
  tip->damagerHitEffect = tip->object().Add<DamagerHitEffectHit>();
  stand->damager[StandStoneFree::kTip] = tip;
  stand->criticalStrike = spirit->Add<CriticalStrike>();
  return stand;
}

PlungingInside* MakeCounter(eng::Object& root) {
  // Placed 1.6 above her root, so the counter's icon shows over the body and moves with her.
  eng::Object* o = AddChild(root, "PlungingInside", {0.f, 1.6f});
  eng::Object* icon = AddChild(*o, "Icon");
  AddLook(*icon, "Sprites/JlnCounter/Icon", {0.75f, 0.75f}, 8);
  auto* p = o->Add<PlungingInside>();
  p->animator = o->Add<eng::Animator>("Player/JlnCounter");
  p->ansGO = eng::Templates::Find(kDecoy);
  p->se = LoadClips({"Audio/guard", "Audio/Sfx/dash"});
  return p;
}

LightningBolt* MakeLightning(eng::Object& root) {
  eng::Object* o = AddChild(root, "LightningBolt", {0.5f, 0.f});
  auto* l = o->Add<LightningBolt>();
  l->anim = o->Add<eng::Animator>("Player/JlnBolt");
  l->wetGO = eng::Templates::Find(kWet);
  l->TargetLayerMask = SideMask(Side::Enemy);
  // Bolts are drawn from this pool in AnimFire, which gives up quietly if the pool returns
  // nothing.
  l->lightningPooler = AddPool(*o, "BoltPool", eng::Templates::Find(kBolt));
  // AnimWetJlnAudio picks these by position: 0 and 4 as voices, 1 and 3 as sounds at the caller's
  // position. Keep the order when replacing a clip.
  l->wetJln = LoadClips({"Audio/Voice/Char06/ultimate", "Audio/Sfx/thunder", "Audio/Sfx/thunder",
                         "Audio/Sfx/thunder", "Audio/Voice/Char06/skill1"});
  return l;
}

}  // namespace

void Jolyne::RegisterTemplate() {
  // The smaller templates are registered before the player's, so that the Find calls in the
  // player's builder have something to find.
  RegisterWebs();
  RegisterDecoy();
  RegisterLightning();
  RegisterAirFigure();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Jolyne", "Sprites/Jln/Idle", "Player/Jln"});
    StandStoneFree* stand = MakeSpirit(root);
    auto* slow = root.Add<UpheavalExecutor>();
    auto* snare = root.Add<SpinnersSnare>();
    snare->webPooler = AddPool(root, "WebPool", eng::Templates::Find(kWeb));
    auto* snareEX = root.Add<SpinnersSnareEX>();
    snareEX->webL = eng::Templates::Find(kWebL);
    auto* spt = root.Add<JotaroSpt>();
    spt->jotGO = eng::Templates::Find(kJot);
    LightningBolt* lightning = MakeLightning(root);
    PlungingInside* counter = MakeCounter(root);
    // Added after its parts, which are then linked by reference. Her methods check these links for
    // null, so a forgotten line here shows up as a missing effect and not as a crash.
    auto* j = root.Add<Jolyne>();
    j->standStoneFree = stand;
    // The same spirit is also given to the base class through playerStand, alongside the typed
    // link used for her own calls.
    j->playerStand = stand;
    j->spinnersSnare = snare;
    j->upheavalExecutor = slow;
    j->jotaroSpt = spt;
    j->lightningBolt = lightning;
    j->spinnersSnareEX = snareEX;
    j->plungingInside = counter;
    j->audioAttack = LoadClips({"Audio/Voice/Char06/attack", "Audio/Voice/Char06/attack1"});
    j->audioMoveAttack = LoadClips({"Audio/Voice/Char06/attack1"});
    j->audioJumpAttack = LoadClips({"Audio/Voice/Char06/attack"});
    j->audioJumpJump = LoadClips({"Audio/Voice/Char06/attack1"});
    j->audioSpell = LoadClips({"Audio/Voice/Char06/skill"});
    j->audioSpellAir = LoadClips({"Audio/Voice/Char06/skill1"});
    j->audioDamage = LoadClips({"Audio/Voice/Char06/hurt"});
    j->audioDamageL = LoadClips({"Audio/Voice/Char06/hurt"});
    j->audioDeath = LoadClips({"Audio/Voice/Char06/death"});
    j->audioVictory = LoadClips({"Audio/Voice/Char06/victory"});
    j->audioVictoryPerfect = LoadClips({"Audio/Voice/Char06/victory"});
    j->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Registers the templates during static initialisation, with no explicit call elsewhere needed;
// the comma expression only gives the constant a value.
const bool kRegistered = (Jolyne::RegisterTemplate(), true);
}  // namespace
