#pragma once
// A fighter's damage numbers as one table: which member gets the number, its factor of the base
// attack, and how the product is rounded. The set-up walks the table once the attack is known.
#include <cstddef>
#include <span>

#include "engine/core/math.h"

enum class Rounding { HalfEven, Down, Up };

inline int RoundDamage(float v, Rounding r) {
  switch (r) {
    case Rounding::Down:
      return eng::FloorToInt(v);
    case Rounding::Up:
      return eng::CeilToInt(v);
    case Rounding::HalfEven:
    default:
      return eng::RoundToInt(v);
  }
}

template <class Owner>
struct DamageRow {
  void (*member)(Owner& owner, int damage);
  float factor;
  Rounding rounding = Rounding::HalfEven;
};

// attack x factor in single precision, rounded as the row says, handed to each row's member.
template <class Owner>
void ApplyDamages(Owner& owner, float attack, std::span<const DamageRow<Owner>> rows) {
  for (const DamageRow<Owner>& row : rows) row.member(owner, RoundDamage(attack * row.factor, row.rounding));
}
template <class Owner, std::size_t N>
void ApplyDamages(Owner& owner, float attack, const DamageRow<Owner> (&rows)[N]) {
  ApplyDamages(owner, attack, std::span<const DamageRow<Owner>>(rows));
}

// Members for the rows: a referenced damager or gunner (skipped while empty), a damager whose hit
// stuns for the hard hurt time, an item of a list of damagers, or a plain number.
template <auto M>
void DamageOf(auto& owner, int damage) {
  if (auto* t = (owner.*M).get()) t->SetDmg(damage);
}
template <auto M>
void HardDamageOf(auto& owner, int damage) {
  if (auto* t = (owner.*M).get()) t->SetDmgHard(damage);
}
template <auto M, std::size_t I>
void DamageOfItem(auto& owner, int damage) {
  auto& list = owner.*M;
  if (I < list.size())
    if (auto* t = list[I].get()) t->SetDmg(damage);
}
template <auto M>
void NumberIn(auto& owner, int damage) {
  owner.*M = damage;
}
