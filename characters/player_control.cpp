// PlayerControl: creation, stats from the character table, the attack value, the cooldown and
// duration percentages, the rogue power-ups and the rogue mode's level-ups and risk cards.
#include "characters/player_control.h"

#include <array>

#include "characters/player_action_controller.h"
#include "characters/player_rigidbody_controller.h"
#include "characters/weapons/natures_attendants.h"
#include "characters/weapons/weapon.h"
#include "core/player_mp.h"
#include "shell/data/options_sl.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/hud/slider_player.h"

namespace {

// Creates the table reader on demand, so callers can use the reference without a null check.
ReadAllText& Tables() {
  ReadAllText* t = ReadAllText::Instance();
  if (!t) t = eng::CreateObject("ReadAllText")->Add<ReadAllText>();  // a scene opened on its own
  return *t;
}

// Each card's weapon template and how its weapon is started for this character.
struct RiskCard {
  int id;
  const char* weaponTemplate;
  void (*init)(eng::Object& weapon, PlayerControl& player);
};
// IsWeaponCard and GetRiskCard both scan this table, so a new row is enough to add a weapon card.
// The lambdas must stay free of captures to convert to plain function pointers.
constexpr std::array<RiskCard, 4> kRiskCards{{
    {59, "Weapons/Death13",
     [](eng::Object& w, PlayerControl& p) {
       if (auto* c = w.Get<WeaponDeath13>()) c->Init(p.charAtk);
     }},
    {64, "Weapons/NaturesAttendants",
     [](eng::Object& w, PlayerControl& p) {
       if (auto* c = w.Get<NaturesAttendants>()) c->Init(&p);
     }},
    {65, "Weapons/Shockwave",
     [](eng::Object& w, PlayerControl& p) {
       if (auto* c = w.Get<Shockwave>()) c->Init(&p, p.charAtk);
     }},
    {66, "Weapons/SplinterBlast",
     [](eng::Object& w, PlayerControl& p) {
       if (auto* c = w.Get<SplinterBlast>()) c->Init(p.charAtk);
     }},
}};

}  // namespace

PlayerControl::PlayerControl() {
  BindMethod("AnimRiseExit", &PlayerControl::AnimRiseExit);
  // BossPlayerAudioTrue schedules the end of the attack wait by this name.
  BindMethod("EndAttackCD", &PlayerControl::EndAttackCD);
}

PlayerControl::~PlayerControl() = default;

void PlayerControl::InitComponent() {
  PlayerMpGetComponent();
  groundLayer = eng::Layers::GetMask({"Platforms"});
  // Fetched before the rigidbody controller is added, because that controller is handed this same
  // body below.
  body_ = object().Get<eng::Body>();
  actionController = object().Add<PlayerActionController>();
  auto* rb = object().Add<PlayerRigidbodyController>();
  rb->body2D = body_;  // its own creation hook may wait for the template to finish
  rigidbodyController = rb;
  allCharStats = std::make_shared<const AllCharStats>(Tables().AllCharStats());
  if (SliderPlayer* sp = eng::FindFirst<SliderPlayer>()) SetHpSlider(sp->GetHpSlider());
}

void PlayerControl::PlayerMpGetComponent() {
  playerMP = object().Get<PlayerMP>();
}

// Base values are written first and the rogue upgrades are applied on top, so the order matters:
// upgrade 7 takes its share from the MpCost set here, and upgrade 2 adds to the base attack.
void PlayerControl::SwitchUpgradeBasic(int _maxHp, int _reMp, int _upgradeMpCost, int _moveSpeed) {
  MaximumHP = _maxHp;
  ResetHpRegen();
  if (PlayerMP* mp = playerMP.get()) {
    mp->InitMp(100);
    mp->SetMpRegenPlus(_reMp + OptionsSL::GetPlayerMpRegen100());
  }
  MpCost = _upgradeMpCost;
  SetCharAtk(10);  // the table's attack column is only shown, never read
  SetInitMoveSpeed(_moveSpeed);
  ReadAllText& tables = Tables();
  const auto& stages = tables.AllStageInfo().stageInfos;
  const int stageID = TempData::GetStageID();
  // The stage id is checked against both ends of the list before it is used as an index; a stage
  // outside it gets no power-ups.
  if (stageID >= 0 && stageID < static_cast<int>(stages.size()) && stages[stageID].RoguePowerUps) {
    const int n = tables.AllRogueUpgrade().upgradeNum;
    for (int id = 0; id < n; ++id) RoguePowerUps(id);
  }
  if (OptionsSL::GetPlayerMaxHp1()) MaximumHP = 1;  // after the power-ups: it overrides upgrade 0
}

void PlayerControl::SetInitJumpData(float _initJumpVelocity, float _initAirJumpVelocity) {
  // Sets the current and the initial speeds together; RejumpVelocity later goes back to the
  // initial ones after SetJumpData has changed the current pair.
  initJumpVelocity = jumpVelocity = _initJumpVelocity;
  initAirJumpVelocity = airJumpVelocity = _initAirJumpVelocity;
}

void PlayerControl::SetJumpData(float _jumpVelocity, float _airJumpVelocity) {
  jumpVelocity = _jumpVelocity;
  // -1 means "leave the air jump as it is", so SetJumpData(20, -1) changes the ground jump alone.
  if (_airJumpVelocity != -1.f) airJumpVelocity = _airJumpVelocity;
}

void PlayerControl::RejumpVelocity() {
  jumpVelocity = initJumpVelocity;
  airJumpVelocity = initAirJumpVelocity;
}

void PlayerControl::SetCharAtk(int atk) {
  charAtk = static_cast<float>(atk);
  // The character's own hook runs before the event, and both receive the new total rather than the
  // change.
  SetAtkRelational(charAtk);
  if (!onAtkChange.Empty()) onAtkChange.Raise(charAtk);
}

void PlayerControl::SetCharAtkPlus(int atk) {
  charAtk += static_cast<float>(atk);
  SetAtkRelational(charAtk);
  if (!onAtkChange.Empty()) onAtkChange.Raise(charAtk);
}

void PlayerControl::CooldownReduction(int cd) {
  // Counts down from 100 percent: upgrade 5 at level 2 passes 16, leaving 84. Reductions add up,
  // and listeners get the remaining percentage.
  cooldownReduction -= cd;
  SetCooldownReduction(cooldownReduction);
  if (!onCooldownChange.Empty()) onCooldownChange.Raise(cooldownReduction);
}

void PlayerControl::DurationAmp(int cd) {
  // Counts up from 100 percent, so upgrade 9 makes it 110. Unlike the cooldown, only the virtual
  // hook is told.
  durationAmp += cd;
  SetDurationAmp(durationAmp);
}

void PlayerControl::RoguePowerUps(int id) {
  // Level 0 means not bought: the cases that multiply by the level then pass 0, and the others
  // test it.
  const int lv = TempData::GetRogueUpgradeLv(id);
  PlayerMP* mp = playerMP.get();
  switch (id) {
    case 0:
      IncreaseMaxHP(15 * lv);
      break;
    case 1:
      if (mp) mp->SetMpRegenPlus(lv);
      break;
    case 2:
      SetCharAtkPlus(lv);
      break;
    case 4:
      if (lv == 1 && mp) mp->SetCurMpMax();
      break;
    case 5:
      CooldownReduction(8 * lv);
      break;
    case 6:
      SetMoveSpeedPlus(lv);
      break;
    case 7:
      // Eight percent of the current cost per level, rounded: a cost of 50 at level 2 loses 8 and
      // becomes 42.
      MpCost -= eng::RoundToInt(static_cast<float>(MpCost * lv) * 0.08f);
      break;
    case 8:
      if (lv == 1) AddHpRegen(1);
      break;
    case 9:
      if (lv >= 1) DurationAmp(10);  // a bonus nobody bought is no bonus
      break;
    default:  // 3 is the rogue mode's gold; the rest do not exist
      break;
  }
}

void PlayerControl::RiskLevelUp() {
  IncreaseMaxHP(5);
  // Goes through the attack setter, so the hook and the listeners hear of each level-up.
  SetCharAtkPlus(1);
}

bool PlayerControl::IsWeaponCard(int id) {
  for (const RiskCard& card : kRiskCards)
    if (card.id == id) return true;
  return false;
}

// An id that is not in the table, or a template that fails to load, leaves the player unchanged.
void PlayerControl::GetRiskCard(int id) {
  for (const RiskCard& card : kRiskCards) {
    if (card.id != id) continue;
    eng::Template t = eng::Resources::LoadTemplate(card.weaponTemplate);
    if (!t) return;
    // The weapon becomes a child of the player, and the zero local position below puts it exactly
    // on the player's origin.
    eng::Object* w = eng::Instantiate(t, transform().position(), 0.f, &object());
    if (!w) return;
    w->transform().SetLocalPosition(eng::Vec3(0.f));
    // Holds the latest weapon only; a second card replaces the reference without removing the
    // earlier weapon.
    weaponGO = w;
    // Runs last, on a placed weapon. The attack value is read at this moment, so the power-ups
    // should already be in.
    card.init(*w, *this);
    return;
  }
}
