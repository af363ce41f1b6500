/*
 * Drives one ball through a small state machine that Update steps once a frame. A throw sets the
 * damage, the end point and one of two outward states; contact leads to the grind, while reaching
 * the end point leads to the flight home or, for a toss, to a hover that waits for a fighter. The
 * flight home ends with the ball idle and its object switched off, which makes it throwable again.
 * Animation events can end the grind and the hover, so the clips limit how long those last.
 */
#include "characters/gyro/gyro_zeppeli_steel_balls.h"

#include <array>

#include "characters/gyro/gyro_zeppeli.h"
#include "core/artistic_gunner.h"
#include "core/damager.h"
#include "core/unit.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

// Animation events find these methods by string, so a renamed method must keep its string or have
// the clips changed with it.
GyroZeppeliSteelBalls::GyroZeppeliSteelBalls() {
  BindMethod("AnimAttackClear", &GyroZeppeliSteelBalls::AnimAttackClear);
  BindMethod("AnimAttackExit", &GyroZeppeliSteelBalls::AnimAttackExit);
  BindMethod("AnimJumpJumpArt", &GyroZeppeliSteelBalls::AnimJumpJumpArt);
  BindMethod("AnimJumpJumpExit", &GyroZeppeliSteelBalls::AnimJumpJumpExit);
}

void GyroZeppeliSteelBalls::Init(GyroZeppeli* owner, eng::Object* player, int index) {
  gyroZeppeli = owner;
  playerTransform = player;
  ballIndex = index;
  CurrentState = IronBallState::Idle;
  SteelBallAnim = object().Get<eng::Animator>();
  object().SetActive(false);
}

void GyroZeppeliSteelBalls::Attack(eng::Vec2 from, eng::Vec2 to, int dmg, bool goldenSpin) {
  Throw(from, to, dmg, goldenSpin, IronBallState::FlyingOut);
}

void GyroZeppeliSteelBalls::JumpJump(eng::Vec2 from, eng::Vec2 to, int dmg, bool goldenSpin) {
  Throw(from, to, dmg, goldenSpin, IronBallState::JumpJumpFlyingOut);
}

// Does not test CanThrow itself: a call on a ball still in flight restarts it from the new point.
void GyroZeppeliSteelBalls::Throw(eng::Vec2 from, eng::Vec2 to, int dmg, bool goldenSpin,
                                  IronBallState state) {
  if (!damager.empty())
    if (Damager* d = damager[0].get()) d->damage = dmg;
  // The second damager gets half as much again as the first, so a dmg of 20 gives 20 and 30.
  if (damager.size() > 1)
    if (Damager* d = damager[1].get()) d->damage = eng::RoundToInt(static_cast<float>(dmg) * 1.5f);
  targetEnemy = nullptr;
  transform().SetPosition(eng::Vec3(from.x, from.y, 0.f));
  flyV2 = to;
  ThrowTime = eng::Time::time();
  CurrentState = state;
  // Activation resets both animators, so they are told what to show after it.
  object().SetActive(true);
  if (eng::Animator* a = SteelBallAnim.get()) a->Play("move");
  if (eng::Animator* a = anim.get()) {
    a->SetFloat("State", goldenSpin ? 1.f : 0.f);
    a->Play("move");
  }
}

// Sending an idle ball home would make IsThrown true for a ball whose object is switched off, so
// idle balls are left alone.
void GyroZeppeliSteelBalls::ForceReturn() {
  if (CurrentState == IronBallState::Idle || CurrentState == IronBallState::Returning) return;
  SwitchToReturn();
}

void GyroZeppeliSteelBalls::SwitchToReturn() {
  targetEnemy = nullptr;
  CurrentState = IronBallState::Returning;
  PlayBoth("move");
}

void GyroZeppeliSteelBalls::PlayBoth(const char* state) {
  if (eng::Animator* a = SteelBallAnim.get()) a->Play(state);
  if (eng::Animator* a = anim.get()) a->Play(state);
}

eng::Vec2 GyroZeppeliSteelBalls::Here() const {
  const eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

void GyroZeppeliSteelBalls::MoveToward(eng::Vec2 p, float speed) {
  const eng::Vec2 next = eng::MoveTowards(Here(), p, speed * eng::Time::deltaTime());
  transform().SetPosition(eng::Vec3(next.x, next.y, 0.f));
}

bool GyroZeppeliSteelBalls::TouchSomething() {
  std::array<eng::Collider*, 10> found{};
  const int n = eng::Physics::OverlapCircle(Here(), kTouchRadius, found, Layers);
  // The first collider found decides, and it need not belong to a Unit, unlike the hover's search.
  if (n <= 0 || !found[0]) return false;
  hitCollider = found[0];
  targetEnemy = &found[0]->object();
  CurrentState = IronBallState::Attacking;
  PlayBoth("attack");
  return true;
}

bool GyroZeppeliSteelBalls::TargetLost() const {
  const eng::Object* t = targetEnemy.get();
  return !t || !t->IsActiveInScene();
}

// Dereferences the target unchecked, so call it only after TargetLost has returned false.
eng::Vec2 GyroZeppeliSteelBalls::TargetPoint() const {
  const eng::Vec3 p = targetEnemy->transform().position();
  return {p.x, p.y};
}

void GyroZeppeliSteelBalls::Update() {
  switch (CurrentState) {
    case IronBallState::FlyingOut:
      TouchSomething();
      // The throw goes on to its end point this frame whatever it touched.
      MoveToward(flyV2, flySpeed);
      // The exact comparison works because MoveToward lands on the point itself once it is within
      // one step.
      if (Here() == flyV2) SwitchToReturn();
      break;
    case IronBallState::Attacking:
      if (TargetLost())
        SwitchToReturn();
      else
        MoveToward(TargetPoint(), attackSpeed);
      break;
    case IronBallState::Returning: {
      const eng::Object* owner = playerTransform.get();
      // With no owner to fly to, the ball waits where it is and stays in Returning.
      if (!owner) break;
      const eng::Vec3 p = owner->transform().position();
      const eng::Vec2 home(p.x, p.y);
      MoveToward(home, returnSpeed);
      // Measured after the move, against where the owner stands this frame, so a running owner is
      // still followed.
      if (glm::length(home - Here()) < kCaughtDistance) {
        targetEnemy = nullptr;
        // Set before UpdateBallUI is called, so that CanThrow is already true for whatever that
        // call looks at.
        CurrentState = IronBallState::Idle;
        if (GyroZeppeli* g = gyroZeppeli.get()) g->UpdateBallUI();
        object().SetActive(false);
      }
      break;
    }
    case IronBallState::JumpJumpFlyingOut:
      TouchSomething();
      MoveToward(flyV2, flySpeed);
      if (Here() == flyV2) {
        CurrentState = IronBallState::JumpJumpStay;
        PlayBoth("jumpJump");
      }
      break;
    case IronBallState::JumpJumpStay: {
      // Only fighters draw a hovering ball down; stray shots do not.
      std::array<eng::Collider*, 10> found{};
      const int n = eng::Physics::OverlapCircle(Here(), kSenseRadius, found, Layers);
      for (int i = 0; i < n; ++i) {
        eng::Collider* c = found[static_cast<size_t>(i)];
        // Colliders without a Unit are passed over; the first one with a Unit becomes the target
        // and ends the search.
        if (!c || !c->object().Get<Unit>()) continue;
        hitCollider = c;
        targetEnemy = &c->object();
        CurrentState = IronBallState::JumpJumpToAttack;
        PlayBoth("move");
        break;
      }
      break;
    }
    case IronBallState::JumpJumpToAttack:
      // A target destroyed or switched off during the approach sends the ball home instead of back
      // to its hover.
      if (TargetLost()) {
        SwitchToReturn();
        break;
      }
      MoveToward(TargetPoint(), flySpeed);
      // Distance to the target's own position counts here, not an overlap, so other colliders on
      // the way do not start the grind.
      if (glm::length(TargetPoint() - Here()) < kTouchRadius) {
        eng::Collider* c = hitCollider.get();
        targetEnemy = c ? &c->object() : targetEnemy.get();
        CurrentState = IronBallState::Attacking;
        PlayBoth("attack");
      }
      break;
    case IronBallState::Idle:
    default:
      break;
  }
}

// Emptying the ignore lists during the grind lets the same foe be struck more than once by one
// throw.
void GyroZeppeliSteelBalls::AnimAttackClear() {
  for (const eng::Ref<Damager>& r : damager)
    if (Damager* d = r.get()) d->ClearIgnoreList();
}

void GyroZeppeliSteelBalls::AnimAttackExit() {
  SwitchToReturn();
}

void GyroZeppeliSteelBalls::AnimJumpJumpArt() {
  if (!artistic) return;
  const eng::Vec2 offset(static_cast<float>(eng::Random::Range(-2, 2)),
                         static_cast<float>(eng::Random::Range(-2, 2)));
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, kArtShow, Here() + offset);
}

// Ends a hover that drew nobody in.
void GyroZeppeliSteelBalls::AnimJumpJumpExit() {
  SwitchToReturn();
}
