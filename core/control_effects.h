#pragma once
// Status effects on a fighter's control and speed: freeze and the bubble barrier (a tint and a
// stun, one effect per application), the stun with its marker, and the two slows.
#include "core/buff_effect.h"

class Unit;

class FreezeEffect : public BuffEffect {
 public:
  float dur = 0.f;
  void Launch(Unit* target, float _dur, const eng::Template& freezeBuff);
  void RemoveBuff() override;
};

class BubbleBarrierEffect : public BuffEffect {
 public:
  float dur = 0.f;
  void Launch(Unit* target, float _dur, const eng::Template& bubbleBarrierBuff);
  void RemoveBuff() override;
};

class StunEffect : public BuffEffect {
 public:
  eng::Ref<eng::Object> fxgo;
  float stunDuration = 0.f;
  void Launch(Unit* target, float _stunDuration, const eng::Template& fx);
  // Renews the marker's time only: the fighter is not stunned again.
  void OverLaunch() { ReCoroutine(stunDuration); }
  void RemoveBuff() override;
};

class NovaEffect : public BuffEffect {
 public:
  float dur = 0.f;
  void Launch(Unit* target, float _dur, float moveSpeedMult);
  void OverLaunch() { ReCoroutine(dur); }
  void RemoveBuff() override;
};

class UpheavalEffect : public BuffEffect {
 public:
  float dur = 0.f;
  void Launch(Unit* target, float _dur, float moveSpeedMult);
  void OverLaunch() { ReCoroutine(dur); }
  void RemoveBuff() override;
};

class FreezeExecutor : public BuffExecutor {
 public:
  float dur = 4.f;
  eng::Template freezeBuff;
  void AddBuff(Unit* target) override;
};

class BubbleBarrierExecutor : public BuffExecutor {
 public:
  float dur = 2.f;
  eng::Template bubbleBarrierBuff;
  void AddBuff(Unit* target) override;
};

class StunExecutor : public BuffExecutor {
 public:
  eng::Template fx;
  float stunDuration = 0.f;
  void SetDur(float _dur) { stunDuration = _dur; }
  void AddBuff(Unit* target) override;
};

class NovaExecutor : public BuffExecutor {
 public:
  bool on = false;
  float dur = 0.f;
  float moveSpeedMult = 1.f;
  void Init(bool _on, float _dur, float _moveSpeedMult) {
    on = _on;
    dur = _dur;
    moveSpeedMult = _moveSpeedMult;
  }
  void AddBuff(Unit* target) override;
};

class UpheavalExecutor : public BuffExecutor {
 public:
  float dur = 0.f;
  float moveSpeedMult = 1.f;
  void Init(float _dur, float _moveSpeedMult) {
    dur = _dur;
    moveSpeedMult = _moveSpeedMult;
  }
  void AddBuff(Unit* target) override;
};
