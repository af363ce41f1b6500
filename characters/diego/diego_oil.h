#pragma once
// Character 8's oil and fire: a thrown barrel bounces and spills oil patches behind it; a foe that
// steps in a patch is coated; fire touching a patch burns it into a flame, and flames hurt what
// can burn, each fighter at most once per cleanup of the group's shared list.
#include "core/bullet.h"
#include "core/overlap_area.h"
#include "engine/core/event.h"

class OilExecutor;
class IgnoredUnitsList;
class SimpleObjectPooler;

class DiegoBarrel : public Bullet {
 public:
  static constexpr float kProbe = 0.15f;
  static constexpr float kGroundGap = 0.01f;

  float originalHorizontalSpeed = 14.f;
  float horizontalSpeed = 7.f;
  float bounceHeightRatio = 0.7f;
  float gravity = 20.f;
  float oilDropInterval = 0.15f;
  static inline eng::Event<eng::Vec2> SpawnOil;
  eng::Vec2 velocity{0.f};
  int facingDirection = 1;
  float originalBounceHeight = 10.f;
  int _bounceCount = 0;
  bool _hasHit = false;
  float _oilDropTimer = 0.f;
  bool _isOnGround = false;

  void InitBarrel(bool facingDir);
  void Update() override;
  void UpdatePositionAndCollision();
  bool CheckVerticalCollision(eng::Vec2& moveDelta);
  void HandleGroundBounce();

 private:
  void StartDisappear();
};

// A drop of oil that falls and settles on a platform.
class DiegoOilBullet : public Bullet {
 public:
  eng::Vec2 velocity{0.f, -1.f};
  bool isLanded = false;

  void OnEnable() override;
  void Update() override;
  void CheckGroundCollision();
};

// An oil patch: coats the first foe that can take another coat, then is used up.
class DiegoOilBuff : public OverlapArea {
 public:
  eng::Ref<OilExecutor> _oilExecutor;

  void Init(OilExecutor* executor);
  void OnTargetDetected() override;
};

class DiegoFlame : public OverlapArea {
 public:
  int _damageValue = 0;

  void Init(IgnoredUnitsList* ignoredList, int damage);
  void OnTargetDetected() override;
};

class DiegoFlameGroup : public eng::Component {
 public:
  static constexpr float kCleanupInterval = 0.5f;
  static constexpr float kFlameLift = 0.5f;

  eng::Ref<SimpleObjectPooler> _flamePooler;
  eng::AudioClip _flameSE;
  int _damageAmount = 0;
  eng::Ref<IgnoredUnitsList> _ignoredUnitsList;

  DiegoFlameGroup();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Init(int damageValue, float cleanupInterval);
  void CleanupIgnoredUnitsList();
  void OnFlame(eng::Vec2 spawnPosition);

 private:
  void Quit();
  eng::Event<eng::Vec2>::Token token_ = 0;
};

// On an oil patch: the first fire that touches it burns it away and tells the flame group where.
class DiegoFlammable : public eng::Component {
 public:
  static inline eng::Event<eng::Vec2> OnOilIgnited;
  bool _isIgnited = false;

  void OnEnable() override { _isIgnited = false; }
  void OnTriggerEnter(eng::Collider& c) override;
  void Ignite();
};
