#pragma once
// Spawners for brief visual effects. The usual effects each own a pool; other effect templates get
// a pool the first time they are asked for. A smoke emitter lives here too.
#include <map>
#include <string>

#include "core/color32.h"
#include "core/object_pooler.h"
#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite_renderer.h"

class Unit;
class GunnerVelocity;

class CommonEffectGunner : public Singleton<CommonEffectGunner> {
 public:
  eng::Ref<SimpleObjectPooler> poolerJump;
  eng::Ref<SimpleObjectPooler> poolerGround;
  eng::Ref<SimpleObjectPooler> poolerDash;
  eng::Ref<SimpleObjectPooler> poolerGhost;
  eng::Ref<SimpleObjectPooler> poolerHit;
  eng::Ref<SimpleObjectPooler> poolerDeath;
  eng::Ref<SimpleObjectPooler> poolerDeath2;
  eng::Ref<SimpleObjectPooler> poolerIceBroken;
  eng::AudioClip seIceBroken;
  eng::Ref<SimpleObjectPooler> poolerRockmanIntro;
  eng::Ref<GunnerVelocity> gunnerSmoke;
  eng::Ref<SimpleObjectPooler> poolerStunBar;
  struct DynamicPool {
    eng::Template effect;  // keeps the key's template alive
    eng::Ref<SimpleObjectPooler> pool;
  };
  std::map<const void*, DynamicPool> _dynamicEffectPools;  // by template identity
  eng::Ref<eng::Object> _dynamicPoolsParent;

  void Jump(eng::Vec2 v2) { Place(poolerJump.get(), v2); }
  void Ground(eng::Vec2 v2) { Place(poolerGround.get(), v2); }
  void Hit(eng::Vec2 v2) { Place(poolerHit.get(), v2); }
  void Death(eng::Vec2 v2) { Place(poolerDeath.get(), v2); }
  void Death2(eng::Vec2 v2) { Place(poolerDeath2.get(), v2); }
  void Dash(eng::Vec2 v2, bool flip);
  void IceBroken(eng::Vec2 v2);
  eng::Object* GetGhost();
  void RockmanIntro(eng::Vec2 v2, int id);
  void RockmanExit(eng::Vec2 v2, int id);
  eng::Object* StunBar(Unit* unit, eng::Transform* target, float duration);
  void SpawnCustomEffect(const eng::Template& effect, eng::Vec2 position, const eng::AudioClip& sound);
  SimpleObjectPooler* GetOrCreateDynamicPool(const eng::Template& effect);
  SimpleObjectPooler* CreateDynamicPool(const eng::Template& effect);
  void Smoke(float duration, eng::Transform* parentTransform, eng::Rect spawnArea, int shootAngle,
             float spawnInterval);

 private:
  static eng::Object* Take(SimpleObjectPooler* pool);
  eng::Object* Place(SimpleObjectPooler* pool, eng::Vec2 v2);
  eng::Routine SmokeCoroutine(float duration, eng::Ref<eng::Object> parent, eng::Rect spawnArea,
                              int shootAngle, float spawnInterval);
};

// The countdown bar over a stunned fighter; follows it and hides itself when done.
class StunBar : public eng::Component {
 public:
  // The bar's fill: a sprite child whose width follows the time left (1 full, 0 empty).
  eng::Ref<eng::Object> slider;
  float value = 1.f;
  eng::Ref<Unit> _unit;
  eng::Ref<eng::Object> _target;
  eng::RoutineHandle _currentCoroutine;

  void Activate(Unit* unit, eng::Transform* target, float duration);

 private:
  eng::Routine CountdownCoroutine(float duration);
};

// Two-coloured beam-in and beam-out of a family of bosses.
class RockmanIntro : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> part[2];
  eng::Ref<eng::Animator> anim;
  Color32 rockmanC0{64, 96, 248, 255}, rockmanC1{96, 208, 224, 255};
  Color32 rikielC0{255, 216, 160, 255}, rikielC1{188, 188, 188, 255};
  Color32 ungaloC0{192, 112, 0, 255}, ungaloC1{136, 136, 0, 255};
  Color32 versusC0{255, 216, 160, 255}, versusC1{144, 208, 255, 255};
  Color32 pucciC0{192, 112, 0, 255}, pucciC1{96, 96, 96, 255};
  Color32 ansC0{216, 64, 192, 255}, ansC1{188, 188, 188, 255};
  Color32 wetC0{255, 255, 255, 255}, wetC1{64, 144, 192, 255};

  void Intro(int id);
  void Exit(int id);
  void Color(int id);
};
