/*
 * Drives a thrower with two reusable steel balls. Upgrade makes the balls and their two icons, and
 * later clip events throw an idle ball or, with none idle, call back the one that has been out
 * longest. The skill turns on goldenSpin for a time, and a throw passes on the flag's value at
 * that moment. The icons are redrawn after a throw and when the spin starts or ends.
 */
#include "characters/gyro/gyro_zeppeli.h"

#include "characters/gyro/gyro_zeppeli_steel_balls.h"
#include "core/gunner_velocity.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/records.h"
#include "shell/hud/slider_player.h"

GyroZeppeli::GyroZeppeli() {
  BindMethod("AnimFire", &GyroZeppeli::AnimFire);
  BindMethod("AnimJumpJump", &GyroZeppeli::AnimJumpJump);
  BindMethod("AnimSpell", &GyroZeppeli::AnimSpell);
  BindMethod("AnimVictory", &GyroZeppeli::AnimVictory);
}

void GyroZeppeli::Upgrade() {
  InitSteelBalls();
  InitSteelBallsUI();
  // The row is read by index, so the table needs more rows than the character's number. A shorter
  // or absent table falls back to fixed values and logs a warning once.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("GyroZeppeli.noRow",
                          "GyroZeppeli: the character table has no row 10; using plain stats");
    SwitchUpgradeBasic(340, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

void GyroZeppeli::InitSteelBalls() {
  if (!SteelBallGO) return;
  const eng::Vec3 here = transform().position();
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = eng::Instantiate(SteelBallGO, here);
    GyroZeppeliSteelBalls* b = o ? o->Get<GyroZeppeliSteelBalls>() : nullptr;
    // A ball that could not be made leaves its slot as it was; the code that picks a ball checks
    // for null.
    if (!b) continue;
    b->Init(this, &object(), i);
    (i == 0 ? SteelBall0 : SteelBall1) = b;
  }
}

void GyroZeppeli::InitSteelBallsUI() {
  SliderPlayer* sp = SliderPlayer::Instance();
  if (!sp) return;
  playercdBalls0 = sp->GetPlayercdSetIcon(kBallIcon, -1.f);
  playercdBalls1 = sp->GetPlayercdSetIcon(kBallIcon, -1.f);
  const eng::SpritePtr icon = kIconInHand < playerCdIcon.size() ? playerCdIcon[kIconInHand] : nullptr;
  for (PlayerCD* slot : {playercdBalls0.get(), playercdBalls1.get()})
    if (slot) slot->SetIcon(icon);
}

// The throw damage is half the attack, rounded: 30 gives 15. It is read when a ball is thrown, so
// a ball already out keeps the value it was given.
void GyroZeppeli::SetAtkRelational(float atk) {
  clackerVolleyDmg = eng::RoundToInt(atk * 0.5f);
}

// Starts the clip alone; the ball leaves the hand later, when the clip calls AnimFire.
void GyroZeppeli::Attack() {
  if (AttackCD()) return;
  PlayVoiceCD(audioAttack);
  if (moving)
    PlayMoveAttack();
  else
    SetTriggerAttack();
}

// Mana is checked here but paid in AnimSpell, so a clip cut off before that event costs nothing.
void GyroZeppeli::CharSkill() {
  PlayerMP* mp = playerMP.get();
  if (!grounded || !mp || !mp->EnoughMP(MpCost)) return;
  if (!audioSpell.empty() && audioSpell[0])
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(audioSpell[0]);
  PlaySpell();
}

void GyroZeppeli::HandleAttackInput(int type) {
  GyroZeppeliSteelBalls* ball = GetFirstIdleBall();
  // With no ball to throw, the same input calls one back. Nothing happens if neither is thrown,
  // for instance when both are in some other state.
  if (!ball) {
    if (GyroZeppeliSteelBalls* out = GetFirstThrownBall()) out->ForceReturn();
    return;
  }
  eng::Vec2 from = Position2D();
  if (eng::Object* at = attackTransform.get()) {
    const eng::Vec3 p = at->transform().position();
    from = {p.x, p.y};
  }
  const eng::Vec2 me = Position2D();
  const float side = isFacingRight ? 1.f : -1.f;
  // The throw starts at the hand, but its end point is measured from the character's middle, so
  // moving the throwing point does not change how far the ball goes. Type 0 is the straight throw;
  // other values use the hover reach.
  if (type == 0)
    ball->Attack(from, eng::Vec2(me.x + side * kThrowReach, me.y), clackerVolleyDmg, goldenSpin);
  else
    ball->JumpJump(from, eng::Vec2(me.x + side * kHoverReach, me.y), clackerVolleyDmg, goldenSpin);
  UpdateBallUI();
}

GyroZeppeliSteelBalls* GyroZeppeli::GetFirstIdleBall() {
  for (GyroZeppeliSteelBalls* b : {SteelBall0.get(), SteelBall1.get()})
    if (b && b->CanThrow()) return b;
  return nullptr;
}

GyroZeppeliSteelBalls* GyroZeppeli::GetFirstThrownBall() {
  GyroZeppeliSteelBalls* b0 = SteelBall0.get();
  GyroZeppeliSteelBalls* b1 = SteelBall1.get();
  const bool out0 = b0 && b0->IsThrown();
  const bool out1 = b1 && b1->IsThrown();
  // The smaller ThrowTime is the earlier throw: with 3 and 5 the first ball comes back. On equal
  // times the second is chosen.
  if (out0 && out1) return b0->ThrowTime < b1->ThrowTime ? b0 : b1;
  if (out0) return b0;
  if (out1) return b1;
  return nullptr;
}

void GyroZeppeli::ShowBall(PlayerCD* slot, const GyroZeppeliSteelBalls* ball) {
  if (!slot) return;
  size_t i = kIconInHand;
  // Being thrown outranks the golden spin, so a ball that is out shows the thrown icon even during
  // the skill.
  if (ball && ball->IsThrown())
    i = kIconThrown;
  else if (goldenSpin)
    i = kIconGolden;
  slot->SetIcon(i < playerCdIcon.size() ? playerCdIcon[i] : nullptr);
}

void GyroZeppeli::UpdateBallUI() {
  ShowBall(playercdBalls0.get(), SteelBall0.get());
  ShowBall(playercdBalls1.get(), SteelBall1.get());
}

// Holds the spin for dur seconds. Regeneration is paused for the same span, and the mana component
// is fetched again after the wait because it may have gone meanwhile.
eng::Routine GyroZeppeli::SetSpell() {
  goldenSpin = true;
  UpdateBallUI();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(false);
  co_await eng::Wait{dur};
  goldenSpin = false;
  UpdateBallUI();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(true);
}

void GyroZeppeli::AnimFire() {
  HandleAttackInput(0);
}

void GyroZeppeli::AnimJumpJump() {
  HandleAttackInput(1);
}

void GyroZeppeli::AnimSpell() {
  if (PlayerMP* mp = playerMP.get()) {
    mp->CostMP(MpCost);
    mp->GodsStrength(dur);
  }
  // The routine runs alongside the clip, so the spin lasts its full time even after the clip has
  // ended.
  StartRoutine(SetSpell());
}

void GyroZeppeli::AnimVictory() {
  if (GunnerVelocity* g = gunnerVictory.get()) g->Fire(isFacingRight, nullptr);
}
