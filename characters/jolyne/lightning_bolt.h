#pragma once
// Character 6's two skill assists. On the ground a figure stands behind her and calls bolts down
// on the first foe in view (or on the ground below when there is none); in the air a striking
// figure appears on the far side of the foe she found. Both have a longer first-time version.
#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

class SimpleObjectPooler;
class Damager;

class LightningBolt : public eng::Component {
 public:
  static constexpr float kFactor = 2.f;
  static constexpr eng::Vec2 kViewHalf{12.5f, 7.f};
  static constexpr float kGroundRay = 15.f;
  static constexpr float kBehind = 1.f;
  static constexpr int kExitColours = 6;

  eng::Ref<eng::Animator> anim;
  std::vector<eng::AudioClip> wetJln;  // 5 clips
  eng::Template wetGO;
  eng::Ref<eng::Object> wet;
  eng::Vec2 wetV2{0.f};
  bool first = false;
  uint32_t TargetLayerMask = 0;
  eng::Ref<eng::Collider> _raycast;
  eng::Vec2 platformsV2{0.f};
  eng::Vec2 cameraV2{0.f};
  eng::Ref<SimpleObjectPooler> lightningPooler;
  int lightningDmg = 0;
  eng::Ref<eng::Object> lightningGO;

  LightningBolt();

  void SetDmg(float atk);
  void SummonCombo(eng::Vec2 playerV2);
  void SummonSpell(eng::Vec2 playerV2);

  void AnimFire();
  void AnimWetJlnAudio(int i);

 private:
  void Summon(eng::Vec2 playerV2, const char* state, bool isFirst);
  void Voice(size_t i);
  void Sound(size_t i);
};

class JotaroSptJot;

class JotaroSpt : public eng::Component {
 public:
  static constexpr float kFactor = 0.6f;

  eng::Template jotGO;
  eng::Ref<JotaroSptJot> sptJot;
  int dmg = 0;

  void SetDmg(float atk);
  void JotSummon(eng::Object* alertTarget, bool isFacingRight);
  void JotSpell(eng::Object* alertTarget, bool isFacingRight);
};

class JotaroSptJot : public eng::Component {
 public:
  static constexpr float kBeyond = 2.125f;

  std::vector<eng::AudioClip> se;  // 5 clips
  eng::Ref<Damager> damager;

  JotaroSptJot();

  void JotSummon(int _dmg, eng::Object* alertTarget, bool isFacingRight);
  void JotSpell(int _dmg, eng::Object* alertTarget, bool isFacingRight);

  void AnimJotAudio(int i);
  void AnimClearIgnoreList();

 private:
  void Place(int _dmg, eng::Object* alertTarget, bool isFacingRight, const char* state);
  void Voice(size_t i);
  void Sound(size_t i);
};
