/*
 * Joins modifiers to the hit bus while they are enabled and lets them take over or follow up their
 * own object's hits. A hit taken over is marked handled and then dealt here through GetDamage,
 * with the damage, number style and sound that the modifier wants. OnHitSingle works on one target
 * and OnHitComplete on a completed attack. The heavy blow needs both: it strikes in the first
 * while charged, and counts attacks and resets the charge in the second.
 */
#include "core/attack_modifiers.h"

#include "core/control_effects.h"
#include "core/player_mp.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

namespace {

// Scales in float and rounds to a whole number, so 0.2 of 12 damage is 2.4 and gives 2.
int Times(float mult, int damage) {
  return eng::RoundToInt(mult * static_cast<float>(damage));
}

}  // namespace

// ---- bus membership ----

void HitModifier::OnEnable() {
  if (ListensSingle())
    single_ = ModifiersEvents::OnHitSingle.Join(this, [this](ModifiersData& d) {
      // The bus announces other attackers' hits too, and the target may be null. Checking both
      // here lets the overrides use TargetUnit without a test of their own.
      if (Mine(d.Attacker) && d.TargetUnit) OnHitSingle(d);
    });
  if (ListensComplete())
    complete_ = ModifiersEvents::OnHitComplete.Join(this, [this](eng::Object* a) {
      if (Mine(a)) OnHitComplete(a);
    });
}

void HitModifier::OnDisable() {
  if (single_) ModifiersEvents::OnHitSingle.Leave(single_);
  if (complete_) ModifiersEvents::OnHitComplete.Leave(complete_);
  // Zero means not joined, so a second disable leaves nothing twice.
  single_ = complete_ = 0;
}

eng::Vec2 HitModifier::AttackerPosition(const ModifiersData& hitData) {
  if (!hitData.Attacker) return eng::Vec2(0.f);
  eng::Vec3 p = hitData.Attacker->transform().position();
  return {p.x, p.y};
}

// ---- bash ----

void Bash::SetupSkill(float chance, float dur) {
  procChance = eng::Clamp(chance, 0.f, 1.f);
  bashDuration = dur;
}

void Bash::OnHitSingle(ModifiersData& hitData) {
  // The roll succeeds when it is at or below the chance: 0.2 lets about one hit in five through.
  if (eng::Random::Value() > procChance) return;
  hitData.IsHandled = true;
  Unit* t = hitData.TargetUnit;
  if (!t->object().CompareTag(targetTag)) return;  // any other target loses the hit
  // The damage may destroy the target, so the reference is tested again before the stun.
  eng::Ref<Unit> keep(t);
  t->GetDamage(AttackerPosition(hitData), hitData.Damage, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, true);
  if (keep) t->BeStun(bashDuration);
}

// ---- heavy blow every few attacks ----

void BashOfTheDeep::SetupSkill(int hits, float dmgMult, float stunDur) {
  requiredHits = hits;
  heavyDamageMultiplier = dmgMult;
  if (StunExecutor* s = stunExecutor.get()) s->SetDur(stunDur);
  if (SliderPlayer* sp = SliderPlayer::Instance()) playerCD = sp->GetPlayercdSetIcon(20, -1.f);
  RefreshCharge();
}

void BashOfTheDeep::OnHitSingle(ModifiersData& hitData) {
  if (!_isHeavyAttackReady) return;
  hitData.IsHandled = true;
  Unit* t = hitData.TargetUnit;
  eng::Ref<Unit> keep(t);
  t->GetDamage(AttackerPosition(hitData), Times(heavyDamageMultiplier, hitData.Damage),
               Unit::FloatNumberType::Crit, Unit::DamageSfxType::None, true);
  if (!keep || !t->IsAlive()) return;
  if (StunExecutor* s = stunExecutor.get()) s->AddBuff(t);  // no executor: the blow just goes without a stun
}

void BashOfTheDeep::OnHitComplete(eng::Object*) {
  // With requiredHits at 3, three completed attacks bring the count to 3 and set the charge. The
  // fourth attack strikes heavily, and its completion clears the charge and the count. Resetting
  // here and not in OnHitSingle lets one attack land the heavy blow on several targets.
  if (_isHeavyAttackReady) {
    _isHeavyAttackReady = false;
    _currentHitCount = 0;
  } else if (++_currentHitCount >= requiredHits) {
    _isHeavyAttackReady = true;
  }
  RefreshCharge();
}

void BashOfTheDeep::RefreshCharge() {
  PlayerCD* cd = playerCD.get();
  if (!cd) return;
  float fill = _isHeavyAttackReady
                   ? 1.f
                   : eng::SafeDiv(static_cast<float>(_currentHitCount), static_cast<float>(requiredHits));
  cd->SetFillAmount(fill);
}

// ---- critical strike ----

void CriticalStrike::SetupSkill(float chance, float mult) {
  procChance = eng::Clamp(chance, 0.f, 1.f);
  critDamage = mult;
}

void CriticalStrike::OnHitSingle(ModifiersData& hitData) {
  if (eng::Random::Value() > procChance) return;
  hitData.IsHandled = true;
  hitData.TargetUnit->GetDamage(AttackerPosition(hitData), Times(critDamage, hitData.Damage),
                                Unit::FloatNumberType::Crit, Unit::DamageSfxType::None, true);
}

// ---- lifesteal ----

void Lifesteal::SetupSkill(Unit* _unit, float _lifesteal, bool _floatNumber) {
  unit = _unit;
  lifesteal = _lifesteal;
  floatNumber = _floatNumber;
}

void Lifesteal::OnHitSingle(ModifiersData& hitData) {
  hitData.IsHandled = true;
  eng::Vec3 p = transform().position();
  if (se)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, eng::Vec2(p.x, p.y));
  hitData.TargetUnit->GetDamage(AttackerPosition(hitData), hitData.Damage,
                                Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, true);
  if (Unit* u = unit.get())
    u->Heal(Times(lifesteal, hitData.Damage), floatNumber);  // no owner: nobody to heal
}

// ---- mana per attack ----

void MpToGive::SetupSkill(PlayerMP* _playerMP, int _mpGain) {
  playerMP = _playerMP;
  mpGain = _mpGain;
}

void MpToGive::OnHitComplete(eng::Object*) {
  if (PlayerMP* mp = playerMP.get()) mp->UpdataMP(mpGain);  // no mana pool: nothing to fill
}
