/*
 * Steers the summoned candle: Init sets it up, AutoDecision picks a target and plans an attack or
 * a plain step, and UpdateAction carries that out until Settle returns it to idle.
 */
#include "characters/avdol/fire_candle.h"

#include <array>

#include "core/burning_effect.h"
#include "core/damager.h"
#include "engine/physics/physics.h"

void FireCandle::Init(bool isFR, bool buff, BurningExecutor* e, int dmg) {
  isFacingRight = isFR;
  Damager* d = damager.get();
  if (!d) return;
  if (buff) d->buffExecutor = e;
  d->damage = dmg;
}

void FireCandle::AutoDecision() {
  // Only fighters are worth chasing: the enemies' shots share their layer.
  std::array<eng::Collider*, 10> found{};
  // At most ten colliders are returned, and the first living Unit among them is taken, in the
  // order the query gives, not by distance.
  const int n = eng::Physics::OverlapCircle(Position2D(), kSearchRadius, found, TargetLayerMask);
  _raycast = nullptr;
  AlertTarget = nullptr;
  for (int i = 0; i < n; ++i) {
    eng::Collider* c = found[static_cast<size_t>(i)];
    Unit* u = c ? c->object().Get<Unit>() : nullptr;
    if (!u || !u->IsAlive()) continue;
    _raycast = c;
    AlertTarget = &c->object();
    break;
  }
  Action chosen = Action::move;
  if (AlertTarget) {
    PlayAttack();
    chosen = Action::attack;
  } else {
    PlayMove();
  }
  ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, kStep, Target::self, 0.f, 0,
                                  chosen);
}

bool FireCandle::TargetGone() const {
  const eng::Object* t = AlertTarget.get();
  // A target that was switched off counts as gone, even though the reference to it still resolves.
  return !t || !t->IsActiveInScene();
}

void FireCandle::Settle() {
  currentAction = Action::none;
  PlayIdle();
}

void FireCandle::UpdateAction() {
  // Movement belongs to step 0 alone; in any other step this does nothing.
  if (actionStep != 0) return;
  switch (currentAction) {
    case Action::attack: {
      if (TargetGone() || DistanceXY(AlertTarget->transform().position()) > kGiveUpDistance) {
        // Lost it: calm down and finish the step it planned.
        Settle();
      } else {
        // Aims afresh on each call, so the candle follows a moving target.
        const eng::Vec3 p = AlertTarget->transform().position();
        actionPoint = eng::Vec2(p.x, p.y);
      }
      if (StraightTowardsV2(actionPoint, kChaseSpeed, 0.f)) Settle();
      break;
    }
    case Action::move:
      if (StraightTowardsV2(actionPoint, 1.f, 0.f)) Settle();
      break;
    default:
      break;
  }
}
