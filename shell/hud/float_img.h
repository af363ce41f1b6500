#pragma once
// Floating damage numbers: a pooled number (or word) per hit, heal, miss or block, styled by kind
// and sent off as a small physics body. Switched by the setting "FloatImg", read once at start.
#include <string>

#include "core/object_pooler.h"
#include "core/singleton.h"

namespace eng {
class TextMesh;
class Body;
class Animator;
}  // namespace eng

class FloatImg : public Singleton<FloatImg> {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> go;  // fired last
  bool isOn = false;

  void OnStart() override;
  // type is a Unit::FloatNumberType value.
  void FloatNumber(eng::Vec3 position, int type, int num);
};

// How one kind of number looks and moves.
struct FloatNumberStyle {
  enum class Motion { Rise, Toss, Burst };
  int type;
  const char* word;  // shown instead of the number, or null
  Motion motion;
  bool big;  // FontSize1 instead of FontSize
  eng::Color top, bottom, outline;
};

class FloatNumber : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> textMesh;
  eng::Ref<eng::Body> body2d;
  eng::Ref<eng::Animator> anim;

  // The style of a kind, or null for a kind outside NormalDamage..BurnCrit, Miss and Block.
  static const FloatNumberStyle* StyleOf(int type);

  void Fire(int type, int num);
  void Kinematic05();
  void Dynamic110();
  void Dynamic215();
  void FontSize();
  void FontSize1();
};
