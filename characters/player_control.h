#pragma once
// Base of every playable character: stats from its table row, the per-frame step (ground, input,
// walking, jumps, velocity), attacks and skill brackets, invulnerability, the hit reactions, the
// forced moves that run one at a time, and the victory pose and death.
#include <memory>
#include <vector>

#include "core/hurt_dur.h"
#include "core/unit.h"
#include "engine/audio/audio_clip.h"

class PlayerMP;
class PlayerStand;
class PlayerActionController;
class PlayerRigidbodyController;
class InputManager;
struct AllCharStats;

class PlayerControl : public Unit {
 public:
  using HurtDur = ::HurtDur;
  enum class MovementType { ToTarget = 0, Downward = 1, Forward = 2, Diagonal = 3 };
  using Clips = std::vector<eng::AudioClip>;

  // ---- fields, in the order the characters' content knows them ----
  Clips audioVictory, audioVictoryPerfect, audioDeath, audioDamage, audioDamageL, audioAttack,
      audioMoveAttack, audioJumpAttack, audioJumpJump, audioSpell, audioSpellAir;
  eng::Vec3 GroundCheckOffset1{-0.4375f, -1.125f, 0.f};
  eng::Vec3 GroundCheckOffset2{0.4375f, -1.125f, 0.f};
  bool moving = false;
  float vx = 0.f;
  uint32_t groundLayer = 0;
  bool grounded = false;
  bool preGrounded = false;
  eng::Ref<PlayerStand> playerStand;
  std::shared_ptr<const AllCharStats> allCharStats;
  eng::Ref<PlayerActionController> actionController;
  eng::Ref<PlayerRigidbodyController> rigidbodyController;
  eng::Ref<eng::Object> weaponGO;
  int durationAmp = 100;
  static inline eng::Event<int> onCooldownChange;
  int cooldownReduction = 100;

  static constexpr int Knockback_CellSphere = 0;
  static constexpr int Knockback_NormalAttack = 1;
  static constexpr int Knockback_Uppercut = 2;
  static constexpr int Knockback_VerticalUppercut = 3;
  static constexpr int Knockback_BackThrow = 5;
  static constexpr int Knockback_CellSphereLight = 6;
  static constexpr int Knockback_ForwardThrow = 7;

  bool isRising = false;
  static constexpr float NormalDamageDuration = 0.3f;
  static constexpr float LightHurtDuration = 0.01f;
  static constexpr float HardHurtHorizontalForce = 2.0f;
  eng::Ref<PlayerMP> playerMP;
  int MpCost = 0;
  bool Invulnerable = false;
  bool invuGameOver = false;
  bool invuSpell = false;
  bool invuIggy = false;
  bool invuBuff = false;
  static inline eng::Event<> onPlayerDeath;
  float charAtk = 10.f;
  static inline eng::Event<float> onAtkChange;
  bool _attackCD = false;
  eng::Wait attackWFS{0.33f};
  eng::AudioClip victoryBgm;
  float jumpVelocity = 0.f;
  float airJumpVelocity = 0.f;
  int airJumpTimes = 1;
  int curAirJumpTime = 0;
  float vy = 0.f;
  float graceJumpTime = 0.1f;
  float graceTimer = 0.f;
  float initJumpVelocity = 0.f;
  float initAirJumpVelocity = 0.f;
  int dashTimes = 1;
  int curdashTime = 0;
  bool isBeingPulled = false;
  eng::RoutineHandle pullCoroutine;
  bool snowGoBuff = false;
  float snowGoMinSpeed = 4.f;
  float snowGoMaxSpeed = 12.f;
  float snowGoNormalSpeed = 8.f;
  bool isRidingMotorcycle = false;
  float motorcycleMaxSpeed = 16.f;
  float speedAcceleration = 2.f;
  float speedAcceleration1 = 0.5f;
  float motorcycleJumpVelocity = 23.f;
  Clips audioMotorcycleStart, audioMotorcycleJump;
  float speedCur = 0.f;
  bool beWhitesnake = false;

  PlayerControl();
  ~PlayerControl() override;

  // ---- set-up and stats ----
  void InitComponent() override;
  void PlayerMpGetComponent();
  void SwitchUpgradeBasic(int _maxHp, int _reMp, int _upgradeMpCost, int _moveSpeed);
  void SetInitJumpData(float _initJumpVelocity, float _initAirJumpVelocity);
  void SetJumpData(float _jumpVelocity, float _airJumpVelocity);
  void RejumpVelocity();
  void SetAirJumpTimes(int i) { airJumpTimes = i; }
  void SetAttackWFS020() { attackWFS.seconds = 0.2f; }
  void SetCharAtk(int atk);
  void SetCharAtkPlus(int atk);
  void CooldownReduction(int cd);
  void DurationAmp(int cd);
  void RoguePowerUps(int id);
  void RiskLevelUp();
  void GetRiskCard(int id);
  // Whether GetRiskCard gives a weapon for this card id.
  static bool IsWeaponCard(int id);

  // ---- per-frame step, movement and jumps ----
  // After the input manager's step, so Down and Up are seen in the frame they happen.
  static constexpr int kUpdateOrder = -500;
  int UpdateOrder() const override { return kUpdateOrder; }
  void Update() override;
  virtual void MoveAnim(int i);
  void SetFacingRight(bool b);
  void Grace();
  void SwitchSnowGo();
  void Jumper(float y);

  // ---- attacks, skills, invulnerability ----
  bool Damageable(eng::Vec2 attackerV2, int damage) override;
  bool Fireable() override { return !Invulnerable; }
  void BButtonDown();
  bool AttackCD();
  virtual void Attack();
  virtual void MoveAttack();
  virtual void JumpAttack();
  virtual void JumpJump();
  virtual void BButtonUp() {}
  virtual void SetDurationAmp(int cd) { (void)cd; }
  virtual void SetCooldownReduction(int cd) { (void)cd; }
  virtual void CharSkill() {}
  virtual void SetAtkRelational(float _atk) { (void)_atk; }
  void JumpAttackBasic();
  void JumpJumpBasic();
  void JumpJumpVY();
  void CButtonDown();
  void PlayerSpell(bool enter);
  void PlayerSpellAir(bool enter);
  void InvulnerableOn(int type);
  void InvulnerableOff(int type);
  bool IsInvulnerable() const { return Invulnerable; }
  void ComboTheWorld(bool on);

  // ---- hit reactions, locks and forced moves ----
  void GetDamagePlayer(int dmg) override;
  void Death(eng::Vec2 attackerPos) override;
  void BeTheWorld(float dur) override;
  void BeHurt(float attackerPositionX, HurtDur dur) override;
  void BeKnockback(float attackerPositionX, int type) override;
  void BeKnockback(bool attackerIsFacingRight, int type) override;
  void BeCatch(float dur) override;
  void BeStun(float dur) override;
  void OnKnockbackFinish() override;
  static bool TryGetKnockbackVelocity(int type, float horizontalDir, eng::Vec2& velocity);
  void AnimRiseExit();
  void PlayerKnockback(eng::Vec2 velocity);
  void StopCurrentKnockback();
  void AnimatorSpeed0(float dur);
  void DeathCatch();
  void OnVictory();
  void Cutscene();
  void TimeScale1(bool time1);
  void Abysm(eng::Vec2 restartPoint);
  void PullCharacterIggy(eng::Vec2 targetPosition, float customSpeed);
  void PullCharacterSans(eng::Vec2 targetPosition, float customSpeed);
  void PullCharacterGate(eng::Vec2 targetPosition);
  void PullCharacterDio(float customSpeed);
  void PullCharacterPolnareff(float customSpeed, float dis);
  void CaesarKick(float customSpeed);
  // What a forced move does when it arrives; the member is called on this character.
  using ArriveCallback = void (PlayerControl::*)();
  void StartPull(const eng::Vec2* targetPosition, float customSpeed, ArriveCallback onArrive,
                 MovementType movementType, float dis);
  void InterruptPull();
  void FinalizePull(ArriveCallback callback);
  bool GetBeWhitesnake();
  void SetBeWhitesnake(bool b) { beWhitesnake = b; }

 protected:
  // A uniformly random clip of the array, or none when it is empty.
  static const eng::AudioClip* PickClip(const Clips& clips);
  void PlayVoiceCD(const Clips& clips);
  void PlayVoice(const Clips& clips);
  bool CanAct() const;
  eng::Body* body() const { return body_.get(); }

 private:
  void GroundProbe();
  void Buttons();
  void WalkStep();
  void SnowGoStep();
  void MotorcycleStep();
  void VerticalStep();
  void DeathCore();
  void RecomputeInvulnerable();
  void DropQueuedAttack();
  void ReleaseMovedLocks();
  void ReleaseCastingLock();
  // Arrival callbacks of the forced moves.
  void ArriveIggy();
  void ArriveSans();
  void ArriveGate();
  void ArriveDio();
  void ArrivePolnareff();
  void ArriveCaesar();

  // The attack wait: a timed call, so it ends even if the character is switched off meanwhile.
  void BossPlayerAudioTrue();
  void EndAttackCD() { _attackCD = false; }
  eng::Routine AnimatorSpeedBack(float dur);
  eng::Routine AnimatorSpeed1After(float dur);
  void KnockbackAway(float d, int type);
  eng::Routine PullToTarget(eng::Vec2 target, float speed, ArriveCallback onArrive);
  eng::Routine PullDownward(float speed, ArriveCallback onArrive);
  eng::Routine PullForward(float speed, float dis, ArriveCallback onArrive);
  eng::Routine PullDiagonal(float speed, ArriveCallback onArrive);
  void EndPull(ArriveCallback onArrive);
  bool WallAhead(eng::Vec2 dir) const;

  eng::Ref<eng::Body> body_;
  eng::Ref<InputManager> input_;
  eng::RoutineHandle animatorSpeedCoroutine_;
  float theWorldEnd_ = -1.f;  // game time at which the latest enemy time stop lets go
  int pullGen_ = 0;
};
