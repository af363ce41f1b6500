/*
 * Scales the spirit's damage, switches it to its ghost form and sends out its crawlers. SetDmg
 * works out the base values from the attack and stores them, and SetDamage multiplies those stored
 * values, so SetDmg has to run first. The crawlers take their damage at the moment they are sent.
 */
#include "characters/giorno/stand_gold_e.h"

#include "characters/giorno/giorno.h"
#include "core/burning_effect.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/life_shot_effect.h"
#include "core/object_pooler.h"

StandGoldE::StandGoldE() {
  BindMethod("AnimJumpJump", &StandGoldE::AnimJumpJump);
  BindMethod("AnimS1JumpJump", &StandGoldE::AnimS1JumpJump);
  BindMethod("AnimClearIgnoreList", &StandGoldE::AnimClearIgnoreList);
}

namespace {
// Each row pairs a damage value with its share of the attack. With an attack of 20 the areas get
// 8, 30, 8 and 60, a snake 10 and a scorpion 60.
constexpr DamageRow<StandGoldE> kDamages[] = {
    {DamageOfItem<&StandGoldE::damager, 0>, 0.4f}, {DamageOfItem<&StandGoldE::damager, 1>, 1.5f},
    {DamageOfItem<&StandGoldE::damager, 2>, 0.4f}, {DamageOfItem<&StandGoldE::damager, 3>, 3.f},
    {NumberIn<&StandGoldE::snakeDmg>, 0.5f},       {NumberIn<&StandGoldE::scorpionDmg>, 3.f},
};
}  // namespace

void StandGoldE::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
  for (size_t i = 0; i < damager.size() && i < initDmg.size(); ++i)
    if (Damager* d = damager[i].get()) initDmg[i] = d->damage;
}

void StandGoldE::SetDamage(float f) {
  // Starts from the stored base and not from the current damage, so repeated switches do not
  // compound. The cast drops fractions: a base of 5 times 1.5 gives 7.
  for (size_t i = 0; i < damager.size() && i < initDmg.size(); ++i)
    if (Damager* d = damager[i].get()) d->damage = static_cast<int>(static_cast<float>(initDmg[i]) * f);
}

void StandGoldE::Spell(bool on) {
  if (eng::Animator* a = animator.get()) a->SetFloat("State", on ? 1.f : 0.f);
  // With the default bonus of 1 the factor is 2, and leaving the form restores the base with 1.
  SetDamage(on ? attackDamageBonus + 1.f : 1.f);
  if (LifeShotExecutor* l = lifeShotExecutor.get()) l->SetType(on ? 1 : 0);
}

void StandGoldE::MoveAttack(int i) {
  if (eng::Animator* a = animator.get()) a->Play(i != 0 ? "MoveAttack_1" : "MoveAttack");
}

void StandGoldE::SendCrawler(SimpleObjectPooler* pool, int dmg) {
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  // Stored before the check, so an empty pool leaves snake null instead of pointing at the
  // previous crawler.
  snake = o;
  if (!o) return;
  o->transform().SetPosition(transform().position());
  o->SetActive(true);
  if (GrnSnake* s = o->Get<GrnSnake>()) s->Init(IsFacingRight, dmg, hazeExecutor.get());
}

void StandGoldE::AnimJumpJump() {
  SendCrawler(gunnerSummon.get(), snakeDmg);
}

void StandGoldE::AnimS1JumpJump() {
  SendCrawler(gunnerSummon1.get(), scorpionDmg);
}

void StandGoldE::AnimClearIgnoreList() {
  // Covers the jab and the air jab, which may then strike the same foe again; the two heavier
  // areas keep their lists.
  for (size_t i : {size_t{0}, size_t{2}})
    if (i < damager.size())
      if (Damager* d = damager[i].get()) d->ClearIgnoreList();
}
