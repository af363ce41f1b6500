// The "Player/Jot" template: character 0 with his spirit hovering at his shoulder, the spirit's
// four hit areas, his voices and the time-stop sound.
#include <array>

#include "characters/jotaro/jotaro.h"
#include "characters/jotaro/stand_star_p.h"
#include "characters/player_kits.h"
#include "core/attack_modifiers.h"
#include "core/damager.h"
#include "core/player_mp.h"
#include "core/template_params.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr const char* kTemplatePath = "Player/Jot";

struct HitArea {
  const char* name;
  eng::Vec2 offset;  // from the spirit
  eng::Vec2 size;
};
// In the order of the spirit's damage factors: rush blow, rush finisher, lunge and air blow, punch.
constexpr std::array<HitArea, StandStarP::kDamagers> kHitAreas{{
    {"Damager0", {0.9f, 0.1f}, {1.6f, 1.4f}},
    {"Damager1", {1.f, 0.1f}, {1.8f, 1.6f}},
    {"Damager2", {0.9f, -0.2f}, {1.8f, 1.6f}},
    {"Damager3", {0.9f, 0.1f}, {1.6f, 1.4f}},
}};

PlayerControl::Clips Voices(std::initializer_list<const char*> paths) {
  PlayerControl::Clips out;
  for (const char* p : paths) out.push_back(eng::AudioClip::Load(p));
  return out;
}

Damager* MakeHitArea(eng::Object& spirit, const HitArea& area) {
  eng::Object* box = eng::CreateObject(area.name);
  box->SetParent(&spirit, false);
  box->transform().SetLocalPosition(eng::Vec3(area.offset, 0.f));
  box->SetActive(false);  // the spirit's clips switch it on and off
  auto* d = box->Add<Damager>();
  d->size = area.size;
  d->Layers = eng::Layers::GetMask({"Player2"});
  d->attacker = &spirit;  // the spirit's critical strike listens for its own hits
  d->damagerHitEffect = box->Add<DamagerHitEffectHit>();
  auto* sr = box->Add<eng::SpriteRenderer>();
  sr->SetSprite(std::string_view("Sprites/StarP/Fist"));
  sr->SetSize(area.size);
  sr->SetColor(eng::Color(0.85f, 0.75f, 1.f, 0.75f));
  sr->SetSortingOrder(7);
  return d;
}

StandStarP* MakeSpirit(eng::Object& root) {
  eng::Object* spirit = eng::CreateObject("StarP");
  spirit->SetParent(&root, false);
  spirit->transform().SetLocalPosition(eng::Vec3(-0.55f, 0.35f, 0.f));
  auto* sr = spirit->Add<eng::SpriteRenderer>();
  sr->SetSprite(std::string_view("Sprites/StarP/Idle"));
  sr->SetSize({4.f, 4.f});  // its 64-pixel frame at 16 pixels a unit
  sr->SetSortingOrder(4);   // behind him while it hovers; it strikes from in front, clear of him
  spirit->Add<eng::Animator>("Player/StarP");
  auto* stand = spirit->Add<StandStarP>();
  for (const HitArea& area : kHitAreas) stand->damager.emplace_back(MakeHitArea(*spirit, area));
  stand->criticalStrike = spirit->Add<CriticalStrike>();
  stand->artistic = eng::Resources::LoadSprite("Sprites/StarP/JumpArt");
  return stand;
}

}  // namespace

void Jotaro::RegisterTemplate() {
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Jotaro");
    root.SetTag("Player");
    root.SetLayer(eng::Layers::NameToLayer("Player1"));
    auto* sr = root.Add<eng::SpriteRenderer>();
    sr->SetSprite(std::string_view("Sprites/Jot/Idle"));
    sr->SetSize({1.5f, 2.25f});
    sr->SetSortingOrder(5);
    root.Add<eng::Animator>("Player/Jot");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* body = root.Add<eng::Body>();
    body->SetFreezeRotation(true);
    body->SetGravityScale(5.f);
    root.Add<PlayerMP>();
    StandStarP* stand = MakeSpirit(root);
    auto* j = root.Add<Jotaro>();
    j->standStarP = stand;
    j->playerStand = stand;
    j->audioAttack = Voices({"Audio/Voice/Char00/attack", "Audio/Voice/Char00/attack1"});
    j->audioMoveAttack = Voices({"Audio/Voice/Char00/attack1"});
    j->audioJumpAttack = Voices({"Audio/Voice/Char00/attack"});
    j->audioSpell = Voices({"Audio/Voice/Char00/skill"});
    j->audioSpellAir = Voices({"Audio/Voice/Char00/ultimate", "Audio/Voice/Char00/skill1"});  // by facet
    j->audioDamage = Voices({"Audio/Voice/Char00/hurt"});
    j->audioDamageL = Voices({"Audio/Voice/Char00/hurt"});
    j->audioDeath = Voices({"Audio/Voice/Char00/death"});
    j->audioVictory = Voices({"Audio/Voice/Char00/victory"});
    j->audioVictoryPerfect = Voices({"Audio/Voice/Char00/victory"});
    j->theWorld = eng::AudioClip::Load("Audio/Sfx/timeStop");
    j->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
const bool kRegistered = (Jotaro::RegisterTemplate(), true);
}  // namespace
