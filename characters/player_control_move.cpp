// PlayerControl: the per-frame step (ground probe, grace time, buttons, walking, snowboard and
// motorcycle, jumps and the jump cut, fall cap, velocity) and the spring launch.
#include <array>

#include "characters/player_action_controller.h"
#include "characters/player_control.h"
#include "core/common_effect_gunner.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/input/input_manager.h"

namespace {
using Action = InputSettings::InputAction;

// Added straight to the position at a ground jump, apart from the jump speed.
constexpr float kJumpLift = 0.2f;
constexpr float kFallCap = -20.f;

// Letting go of Jump while rising cuts the rise: the first row whose speed is passed wins.
struct JumpCut {
  float above;
  float to;
};
// VerticalStep takes the first row that matches, so the thresholds must stay sorted from high to
// low. Letting go at vy 14 fails 16.7, passes 12.6 and leaves 3. The last row catches slow rises;
// a fall matches no row.
constexpr std::array<JumpCut, 4> kJumpCut{{{16.7f, 5.f}, {12.6f, 3.f}, {6.3f, 1.f}, {0.f, 0.f}}};
}  // namespace

// Without an action controller nothing can lock the player, so the answer is yes.
bool PlayerControl::CanAct() const {
  PlayerActionController* a = actionController.get();
  return !a || a->CanAct();
}

// The probe runs first because Grace and the jump test read grounded. The horizontal steps only
// fill vx, VerticalStep fills vy, and both reach the body in one write. A horizontal speed set
// elsewhere therefore lasts until the next Update, while a vertical one is read back and kept.
void PlayerControl::Update() {
  if (!input_) input_ = eng::FindFirst<InputManager>();
  GroundProbe();
  Grace();
  // On the board Buttons is skipped, so attack and skill keys are not read; jumping still works
  // through VerticalStep.
  if (snowGoBuff) {
    SnowGoStep();
  } else {
    if (CanAct()) Buttons();
    if (isRidingMotorcycle)
      MotorcycleStep();
    else
      WalkStep();
  }
  VerticalStep();
  if (eng::Body* b = body()) {
    b->SetVelocity({vx, vy});
    SetFloatVertical(b->velocity().y);
  }
}

void PlayerControl::GroundProbe() {
  const eng::Vec2 p = Position2D();
  // Either line touching groundLayer is enough.
  grounded = eng::Physics::Linecast(p, p + eng::Vec2(GroundCheckOffset1), groundLayer) ||
             eng::Physics::Linecast(p, p + eng::Vec2(GroundCheckOffset2), groundLayer);
  SetBoolGrounded(grounded);
  if (grounded) {
    // Refilled on each grounded frame, whereas the landing effect and sound need the change from
    // air to ground.
    curAirJumpTime = airJumpTimes;
    curdashTime = dashTimes;
    if (!preGrounded) {
      if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Ground(p);
      if (SoundManager* sm = SoundManager::Instance()) sm->PlaySeGround(p);
    }
  }
  // Must come after the landing test, which compares with the previous frame.
  preGrounded = grounded;
}

// With graceJumpTime at 0.1, a player who walks off a ledge can still make a ground jump for about
// 0.1 seconds.
void PlayerControl::Grace() {
  if (grounded)
    graceTimer = graceJumpTime;
  else
    graceTimer -= eng::Time::deltaTime();
}

void PlayerControl::Buttons() {
  InputManager* in = input_.get();
  if (!in) return;
  if (in->IsActionDown(Action::Attack)) BButtonDown();
  if (in->IsActionUp(Action::Attack)) BButtonUp();
  if (in->IsActionDown(Action::Ultimate) && !GetBeWhitesnake()) CharSkill();
}

// Left wins when both keys are held. A locked player falls through to the last branch and is
// stopped horizontally.
void PlayerControl::WalkStep() {
  InputManager* in = input_.get();
  const bool can = in && CanAct();
  if (can && in->IsActionPressed(Action::Left)) {
    MoveAnim(1);
    vx = -moveSpeed;
  } else if (can && in->IsActionPressed(Action::Right)) {
    MoveAnim(2);
    vx = moveSpeed;
  } else {
    vx = 0.f;
    MoveAnim(0);
  }
}

// Sets only the animation and facing; callers set vx themselves. Code 0 keeps the last facing.
void PlayerControl::MoveAnim(int i) {
  switch (i) {
    case 0:
      moving = false;
      SetFloatMove(0.f);
      break;
    case 1:
      moving = true;
      SetFloatMove(1.f);
      SetFacingRight(false);
      break;
    case 2:
      moving = true;
      SetFloatMove(1.f);
      SetFacingRight(true);
      break;
    default:
      break;
  }
}

void PlayerControl::SetFacingRight(bool b) {
  transform().SetEulerAngles(b ? eng::Vec3(0.f) : eng::Vec3(0.f, 180.f, 0.f));
  isFacingRight = b;
}

void PlayerControl::SnowGoStep() {
  // The board runs on by itself: the keys only brake or push, 1 per frame.
  InputManager* in = input_.get();
  eng::Animator* a = animator.get();
  if (in && in->IsActionPressed(Action::Left)) {
    if (a) a->SetSpeed(0.4f);
    // A step of 1 may pass the limit for one frame: with a minimum of 10, 10.5 becomes 9.5 and
    // then 10. The upper limit works the same way.
    if (vx <= snowGoMinSpeed)
      vx = snowGoMinSpeed;
    else
      vx -= 1.f;
  } else if (in && in->IsActionPressed(Action::Right)) {
    if (a) a->SetSpeed(1.f);
    if (vx >= snowGoMaxSpeed)
      vx = snowGoMaxSpeed;
    else
      vx += 1.f;
  } else {
    if (a) a->SetSpeed(0.7f);
    // Letting go of both keys returns to the normal speed at once, without easing.
    vx = snowGoNormalSpeed;
  }
}

void PlayerControl::SwitchSnowGo() {
  snowGoBuff = !snowGoBuff;
  if (snowGoBuff) {
    jumpVelocity = 25.f;
    SetFloatMove(1.f);
  } else {
    RejumpVelocity();
    SetFloatMove(0.f);
    // SnowGoStep may have left the animator at 0.4 or 0.7.
    if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
  }
}

// speedCur is the share of motorcycleMaxSpeed, from -1 to 1, and carries over between frames. With
// speedAcceleration 2 and frames of 0.02 s it gains 0.04 per frame, so full speed takes 25 frames
// from rest. Steering against the motion turns the facing at once while the bike still rolls the
// old way.
void PlayerControl::MotorcycleStep() {
  InputManager* in = input_.get();
  if (!CanAct() || !in) {
    vx = 0.f;
    MoveAnim(0);
    return;
  }
  const float dt = eng::Time::deltaTime();
  if (in->IsActionPressed(Action::Left)) {
    SetFacingRight(false);
    speedCur = eng::Clamp(speedCur - dt * speedAcceleration, -1.f, 1.f);
  } else if (in->IsActionPressed(Action::Right)) {
    SetFacingRight(true);
    speedCur = eng::Clamp(speedCur + dt * speedAcceleration, -1.f, 1.f);
  } else if (speedCur > 0.f) {
    speedCur = eng::Clamp(speedCur - dt * speedAcceleration1, 0.f, 1.f);  // coasts down, never past 0
  } else if (speedCur < 0.f) {
    speedCur = eng::Clamp(speedCur + dt * speedAcceleration1, -1.f, 0.f);
  }
  vx = motorcycleMaxSpeed * speedCur;
  if (vx != 0.f) {
    // MoveAnim(1) or MoveAnim(2) would also set the facing, which here follows the key and not the
    // sign of vx.
    moving = true;
    SetFloatMove(1.f);
  } else {
    MoveAnim(0);
  }
}

void PlayerControl::VerticalStep() {
  eng::Body* b = body();
  // Starts from the body's own speed, so gravity and launches such as Jumper's carry on.
  vy = b ? b->velocity().y : 0.f;
  InputManager* in = input_.get();
  if (CanAct() && in) {
    if (in->IsActionDown(Action::Jump)) {
      if (grounded || graceTimer > 0.f) {
        const eng::Vec2 p = Position2D();
        if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Jump(p);
        graceTimer = -1.f;  // one ground jump per stay in the air
        transform().Translate(eng::Vec3(0.f, kJumpLift, 0.f));
        if (isRidingMotorcycle) {
          vy = motorcycleJumpVelocity;
          PlayVoice(audioMotorcycleJump);
        } else {
          vy = jumpVelocity;
        }
      } else if (curAirJumpTime >= 1) {
        if (GetBeWhitesnake()) return;
        JumpJump();
      }
    } else if (in->IsActionUp(Action::Jump)) {
      for (const JumpCut& row : kJumpCut)
        if (vy > row.above) {
          vy = row.to;
          return;  // a cut rise needs no fall cap
        }
    }
  }
  if (vy < kFallCap) vy = kFallCap;
}

// Writes the body directly; the next VerticalStep picks y up from there, so releasing Jump can cut
// this rise too.
void PlayerControl::Jumper(float y) {
  if (CurrentHP <= 0) return;
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Jump(Position2D());
  if (eng::Body* b = body()) b->SetVelocity({0.f, y});
}
