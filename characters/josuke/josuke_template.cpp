// The "Player/Jsk" template: character 12 with his spirit at his shoulder and its three hit
// areas, the motorcycle under him (shown and armed by his animator's "Skin" layer), the pool of
// stone wards in front of him, and his voices; also the ward itself.
#include <array>

#include "characters/josuke/crazy_diamond.h"
#include "characters/josuke/josuke.h"
#include "characters/josuke/jsk_stone.h"
#include "core/attack_modifiers.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

namespace {

constexpr const char* kTemplatePath = "Player/Jsk";
constexpr const char* kStone = "Player/JskStone";
constexpr eng::Color kFistColor{1.f, 0.72f, 0.86f, 0.75f};
constexpr eng::Vec2 kStoneSpawn{1.6f, -0.35f};  // just ahead of his feet

struct HitArea {
  const char* name;
  eng::Vec2 offset;  // from the spirit
  eng::Vec2 size;
};
// In the order of the spirit's damage factors: jabs, slam, straight punch.
constexpr std::array<HitArea, CrazyDiamond::kDamagers> kHitAreas{{
    {"Damager0", {0.9f, 0.1f}, {1.7f, 1.5f}},
    {"Damager1", {1.1f, -0.3f}, {2.4f, 1.8f}},
    {"Damager2", {0.9f, 0.1f}, {1.7f, 1.4f}},
}};

void RegisterStone() {
  RegisterTemplate(kStone, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JskStone");
    root.SetLayer(SideLayer(Side::Player));  // the enemies' blows find it like the player
    AddLook(root, "Sprites/JskStone/Idle", {1.25f, 1.75f}, 4);
    root.Add<eng::Animator>("Player/JskStone");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 1.6f))->SetTrigger(true);
    root.Add<JskStone>();
  });
}

CrazyDiamond* MakeSpirit(eng::Object& root) {
  eng::Object* spirit = AddSpiritSlot(
      root,
      {"CrazyDiamond", {-0.55f, 0.35f}, "Sprites/CrazyDiamond/Idle", {4.f, 4.f}, 4, "Player/CrazyDiamond"});
  auto* stand = spirit->Add<CrazyDiamond>();
  for (const HitArea& area : kHitAreas) {
    // The spirit owns them: its critical strike listens for its own hits.
    Damager* d = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/CrazyDiamond/Fist", kFistColor, 7);
    stand->damager.emplace_back(d);
  }
  stand->criticalStrike = spirit->Add<CriticalStrike>();
  return stand;
}

Damager* MakeMotorcycle(eng::Object& root) {
  eng::Object* bike = AddChild(root, "Motorcycle", {0.f, -0.45f});
  bike->SetActive(false);
  AddLook(*bike, "Sprites/Josuke/Motorcycle", {2.5f, 1.5f}, 6);
  Damager* d = AddHitArea(*bike, "Motor", {0.5f, 0.f}, {2.6f, 1.4f}, Side::Enemy);
  d->attacker = &root;
  d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
  return d;
}

}  // namespace

void Josuke::RegisterTemplate() {
  RegisterStone();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Josuke", "Sprites/Josuke/Idle", "Player/Josuke"});
    CrazyDiamond* stand = MakeSpirit(root);
    Damager* motor = MakeMotorcycle(root);
    eng::Object* spawn = AddChild(root, "StoneSpawn", kStoneSpawn);
    auto* stones = spawn->Add<SimpleObjectPooler>();
    stones->GameObjectToPool = eng::Templates::Find(kStone);
    auto* j = root.Add<Josuke>();
    j->crazyDiamond = stand;
    j->playerStand = stand;
    j->damagerMotor = motor;
    j->stonePooler = stones;
    j->audioAttack = LoadClips({"Audio/Voice/Char12/attack", "Audio/Voice/Char12/attack1"});
    j->audioMoveAttack = LoadClips({"Audio/Voice/Char12/attack1"});
    j->audioJumpAttack = LoadClips({"Audio/Voice/Char12/attack"});
    j->audioSpell = LoadClips({"Audio/Voice/Char12/skill"});
    j->audioSpellAir = LoadClips({"Audio/Voice/Char12/skill1"});
    j->audioDamage = LoadClips({"Audio/Voice/Char12/hurt"});
    j->audioDamageL = LoadClips({"Audio/Voice/Char12/hurt"});
    j->audioDeath = LoadClips({"Audio/Voice/Char12/death"});
    j->audioVictory = LoadClips({"Audio/Voice/Char12/victory"});
    j->audioVictoryPerfect = LoadClips({"Audio/Voice/Char12/ultimate"});
    j->audioMotorcycleStart = LoadClips({"Audio/Sfx/motorcycleStart"});
    j->audioMotorcycleJump = LoadClips({"Audio/Sfx/motorcycleJump"});
    j->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
const bool kRegistered = (Josuke::RegisterTemplate(), true);
}  // namespace
