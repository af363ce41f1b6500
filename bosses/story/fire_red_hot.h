#pragma once
// A ground eruption: flame columns spreading from a launch point, one step per event of its "fire"
// animation, each fighter hit at most once per eruption.
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class SimpleObjectPooler;
class IgnoredUnitsList;

class FireRedHot : public eng::Component {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;  // flame columns, each with a DamagerTriggerList
  eng::Ref<IgnoredUnitsList> ignoredUnitsList;
  eng::AudioClip se;
  int damage = 0;
  float posX = 0.5f;
  int count = 0;
  int type = 0;  // 0 both ways, 1 to the right, 2 to the left
  int times = 0;
  eng::Vec2 launch{0.f, 0.f};

  FireRedHot();
  void OnCreate() override;
  void Init(int damageValue, float _posX);
  void Fire(eng::Vec2 position, int _type, int _times);
  // One step of the spread, called by the "fire" animation.
  void AnimFire();

 private:
  void Column(float x);
};
