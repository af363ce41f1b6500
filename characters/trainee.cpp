/*
 * Gives a PlayerControl the least it needs to be played: stats, a skill and damage. Upgrade reads
 * the stats of the chosen character, CharSkill pays mana and picks the ground or air version, and
 * SetAtkRelational sets the damage of the two hit areas that the template builds. The template is
 * registered at program start.
 */
#include "characters/trainee.h"

#include "characters/player_kits.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/player_mp.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"

void Trainee::Upgrade() {
  int id = TempData::GetCharacterID();
  const int rows = allCharStats ? static_cast<int>(allCharStats->charStats.size()) : 0;
  // An id outside the table falls back to row 0: with three rows, id 7 plays with the first row's
  // stats.
  if (id < 0 || id >= rows) id = 0;
  // With no table or an empty one there is not even a row 0, so a built-in set is used.
  const CharStats row =
      rows > 0 ? allCharStats->charStats[static_cast<size_t>(id)] : CharStats(300, 5, 10, 10, 40, 1);
  SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

void Trainee::CharSkill() {
  PlayerMP* mp = playerMP.get();
  // The mana is paid at the press; if it is refused, neither voice nor clip plays.
  if (!mp || !mp->CostToAttack(MpCost)) return;
  PlayVoice(grounded ? audioSpell : audioSpellAir);
  if (grounded)
    PlaySpell();  // the state's behaviour opens and closes the bracket
  else
    PlaySpellAir();
}

namespace {
// Per point of attack.
constexpr DamageRow<Trainee> kDamages[] = {
    {DamageOf<&Trainee::hitbox>, 2.f},
    {HardDamageOf<&Trainee::spellBox>, 6.f},
};
}  // namespace

void Trainee::SetAtkRelational(float _atk) {
  // An attack of 10 gives the swing 20 and the skill 60.
  ApplyDamages(*this, _atk, kDamages);
}

namespace {

// Shows the swept area while live.
Damager* MakeHitbox(eng::Object& root, const char* name, eng::Vec2 offset, eng::Vec2 size) {
  Damager* d = AddHitArea(root, name, offset, size, Side::Enemy);
  ShowHitArea(*d, "Sprites/Player/Trainee/Slash", eng::Color(0.8f, 0.95f, 1.f, 0.7f), 6);
  return d;
}

}  // namespace

void Trainee::RegisterTemplate() {
  ::RegisterTemplate(PlayerKits::kTrainingCharacter, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Trainee", "Sprites/Player/Trainee/Idle", "Player/Trainee"});
    // The swing is set off to the front, while the skill's larger area sits on the character
    // himself.
    Damager* swing = MakeHitbox(root, "Hitbox", {1.2f, 0.f}, {1.8f, 1.6f});
    Damager* spell = MakeHitbox(root, "SpellBox", {0.f, 0.f}, {5.f, 3.f});
    auto* t = root.Add<Trainee>();
    t->hitbox = swing;
    t->spellBox = spell;
    t->audioAttack = LoadClips({"Audio/Placeholder/voicePlayer", "Audio/Placeholder/voicePlayer1"});
    // Copied from the list filled just above, so the order of these two lines matters.
    t->audioJumpAttack = t->audioAttack;
    t->audioJumpJump = LoadClips({"Audio/Placeholder/blip"});
    t->audioSpell = LoadClips({"Audio/Placeholder/voicePlayer1"});
    t->audioSpellAir = t->audioSpell;
    t->audioDamage = LoadClips({"Audio/Placeholder/hit"});
    t->audioDamageL = LoadClips({"Audio/Placeholder/explosion"});
    t->audioDeath = LoadClips({"Audio/Placeholder/explosion"});
    t->audioVictory = LoadClips({"Audio/Placeholder/voicePlayer"});
    t->audioVictoryPerfect = LoadClips({"Audio/Placeholder/voicePlayer1"});
    t->audioMotorcycleJump = LoadClips({"Audio/Placeholder/blip"});
    t->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Storing the result forces the registration to run during static initialisation.
const bool kRegistered = (Trainee::RegisterTemplate(), true);
}  // namespace
