// The "Player/Dio" template: character 4 with his spirit at his shoulder and its two hit areas,
// the knife spawner, the pool of slam areas at his feet, the road roller that his clip drops in
// front of him, his voices and sounds.
#include <array>

#include "characters/dio/dio.h"
#include "characters/dio/stand_the_world.h"
#include "core/attack_modifiers.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr const char* kTemplatePath = "Player/Dio";
constexpr const char* kKnife = "Bullets/DioKnife";
constexpr const char* kSlam = "Player/DioSlam";

struct HitArea {
  const char* name;
  eng::Vec2 offset;  // from the spirit
  eng::Vec2 size;
};
// In the order of the spirit's damage factors: jab, heavy blow.
constexpr std::array<HitArea, StandTheWorld::kDamagers> kHitAreas{{
    {"Damager0", {0.9f, 0.1f}, {1.6f, 1.4f}},
    {"Damager1", {1.f, 0.f}, {1.9f, 1.6f}},
}};

StandTheWorld* MakeSpirit(eng::Object& root) {
  eng::Object* spirit = AddSpiritSlot(
      root, {"TheWorld", {-0.55f, 0.35f}, "Sprites/TheWorld/Idle", {4.f, 4.f}, 4, "Player/TheWorld"});
  auto* stand = spirit->Add<StandTheWorld>();
  for (const HitArea& area : kHitAreas) {
    // Credited to the spirit, so that its lifesteal hears its hits.
    Damager* d = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/TheWorld/Fist", eng::Color(1.f, 0.9f, 0.5f, 0.75f), 7);
    stand->damager.emplace_back(d);
  }
  stand->lifesteal = spirit->Add<Lifesteal>();
  return stand;
}

void RegisterParts() {
  RegisterTemplate(kKnife, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Player, "Sprites/Dio/Knife", 0.2f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.5f;
    b->Speed = 18.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
  // One slam: a wide, low hit area that lasts as long as its dust.
  RegisterTemplate(kSlam, [](eng::Object& root, const TemplateParams&) {
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/Effects/Ground_0", {3.f, 1.5f}, 20);
    root.Add<eng::Animator>("Player/DioSlam");
    auto* d = root.Add<Damager>();
    d->size = {3.2f, 1.4f};
    d->Layers = SideMask(Side::Enemy);
    root.Add<DamagerSetDmg>()->damager = d;
  });
}

}  // namespace

void Dio::RegisterTemplate() {
  RegisterParts();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Dio", "Sprites/Dio/Idle", "Player/Dio"});
    StandTheWorld* stand = MakeSpirit(root);

    eng::Object* knife = AddChild(root, "GunnerKnife", {0.6f, 0.3f});
    auto* gun = AddSpawner<GunnerVelocityDmg>(*knife, eng::Templates::Find(kKnife), "KnifePool");

    SimpleObjectPooler* slams = AddPool(root, "SlamPool", eng::Templates::Find(kSlam));
    slams->transform().SetLocalPosition(eng::Vec3(0.f, -0.6f, 0.f));

    // Shown and moved by his road-roller clip; its hit area lands with it.
    eng::Object* roller = AddChild(root, "RoadRoller", {1.8f, 7.f});
    eng::SpriteRenderer* rollerLook = AddLook(*roller, "Sprites/Dio/RoadRoller", {3.f, 2.f}, 8);
    roller->SetActive(false);
    Damager* rollerHit = AddHitArea(root, "RoadRollerHit", {1.8f, 0.f}, {3.4f, 2.6f}, Side::Enemy);
    rollerHit->damagerHitEffect = rollerHit->object().Add<DamagerHitEffectHit>();

    auto* d = root.Add<Dio>();
    d->standTheWorld = stand;
    d->playerStand = stand;
    d->gunnerKnife = gun;
    d->slamPooler = slams;
    d->roadRollerSprite = rollerLook;
    d->roadRoller1 = eng::Resources::LoadSprite("Sprites/Dio/RoadRoller1");
    d->roadRollerDmg = rollerHit;
    d->audioAttack = LoadClips({"Audio/Voice/Char04/attack", "Audio/Voice/Char04/attack1"});
    d->audioMoveAttack = LoadClips({"Audio/Voice/Char04/attack1"});
    d->audioJumpAttack = LoadClips({"Audio/Voice/Char04/attack"});
    d->audioJumpJump = LoadClips({"Audio/Voice/Char04/attack1"});
    d->audioSpell = LoadClips({"Audio/Voice/Char04/skill"});
    d->audioSpellAir = LoadClips({"Audio/Voice/Char04/ultimate", "Audio/Voice/Char04/skill1"});  // by stage
    d->audioDamage = LoadClips({"Audio/Voice/Char04/hurt"});
    d->audioDamageL = LoadClips({"Audio/Voice/Char04/hurt"});
    d->audioDeath = LoadClips({"Audio/Voice/Char04/death"});
    d->audioVictory = LoadClips({"Audio/Voice/Char04/victory"});
    d->audioVictoryPerfect = LoadClips({"Audio/Voice/Char04/victory"});
    d->theWorld = eng::AudioClip::Load("Audio/Sfx/timeStop");
    d->roadRoller = eng::AudioClip::Load("Audio/Sfx/explosion");
    d->jumpJumpSE = eng::AudioClip::Load("Audio/Sfx/hitHeavy");
    d->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
const bool kRegistered = (Dio::RegisterTemplate(), true);
}  // namespace
