// The "Player/Jot" template: character 0 with his spirit hovering at his shoulder, the spirit's
// four hit areas, his voices and the time-stop sound.
#include <array>

#include "characters/jotaro/jotaro.h"
#include "characters/jotaro/stand_star_p.h"
#include "characters/player_kits.h"
#include "core/attack_modifiers.h"
#include "core/damager.h"
#include "core/template_params.h"
#include "core/template_parts.h"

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

StandStarP* MakeSpirit(eng::Object& root) {
  // Its 64-pixel frame at 16 pixels a unit; behind him while it hovers, it strikes from in front.
  eng::Object* spirit =
      AddSpiritSlot(root, {"StarP", {-0.55f, 0.35f}, "Sprites/StarP/Idle", {4.f, 4.f}, 4, "Player/StarP"});
  auto* stand = spirit->Add<StandStarP>();
  for (const HitArea& area : kHitAreas) {
    // The spirit owns them: its critical strike listens for its own hits.
    Damager* d = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/StarP/Fist", eng::Color(0.85f, 0.75f, 1.f, 0.75f), 7);
    stand->damager.emplace_back(d);
  }
  stand->criticalStrike = spirit->Add<CriticalStrike>();
  stand->artistic = eng::Resources::LoadSprite("Sprites/StarP/JumpArt");
  return stand;
}

}  // namespace

void Jotaro::RegisterTemplate() {
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Jotaro", "Sprites/Jot/Idle", "Player/Jot"});
    StandStarP* stand = MakeSpirit(root);
    auto* j = root.Add<Jotaro>();
    j->standStarP = stand;
    j->playerStand = stand;
    j->audioAttack = LoadClips({"Audio/Voice/Char00/attack", "Audio/Voice/Char00/attack1"});
    j->audioMoveAttack = LoadClips({"Audio/Voice/Char00/attack1"});
    j->audioJumpAttack = LoadClips({"Audio/Voice/Char00/attack"});
    j->audioSpell = LoadClips({"Audio/Voice/Char00/skill"});
    j->audioSpellAir = LoadClips({"Audio/Voice/Char00/ultimate", "Audio/Voice/Char00/skill1"});  // by facet
    j->audioDamage = LoadClips({"Audio/Voice/Char00/hurt"});
    j->audioDamageL = LoadClips({"Audio/Voice/Char00/hurt"});
    j->audioDeath = LoadClips({"Audio/Voice/Char00/death"});
    j->audioVictory = LoadClips({"Audio/Voice/Char00/victory"});
    j->audioVictoryPerfect = LoadClips({"Audio/Voice/Char00/victory"});
    j->theWorld = eng::AudioClip::Load("Audio/Sfx/timeStop");
    j->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
const bool kRegistered = (Jotaro::RegisterTemplate(), true);
}  // namespace
