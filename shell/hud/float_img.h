#pragma once
// Floating damage numbers: a pooled number (or word) per hit, heal, miss or block, styled by kind
// and sent off rising or tossed under gravity. Switched by the setting "FloatImg", read once at start.
#include <string>

#include "core/object_pooler.h"
#include "core/singleton.h"
#include "engine/physics/physics_types.h"

namespace eng {
class TextMesh;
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

// Moves a number the way a lone physics body without shapes would move, step for step and bit for
// bit, without one: a fight shows hundreds of numbers, and a body each made the world's step and
// every sync walk through them. Kinematic keeps its velocity; dynamic falls under the world's gravity.
// The live movers are stepped together in each fixed step, after every FixedUpdate and before the
// physics step: each moves only itself, so where it runs among the other behaviours does not
// matter, and the fixed-step list does not walk the thousands of pooled numbers that sleep.
class FloatMover : public eng::Component {
 public:
  eng::BodyType bodyType() const { return type_; }
  void SetBodyType(eng::BodyType type) { type_ = type; }
  eng::Vec2 velocity() const { return velocity_; }
  void SetVelocity(eng::Vec2 v) { velocity_ = v; }
  // Its first step comes in the frame of its start, as for a FixedUpdate.
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override { Leave(false); }
  void OnDestroy() override { Leave(true); }
  // One fixed step.
  void Step();

 private:
  friend class FloatMoverSteps;
  static constexpr size_t kNoSlot = ~size_t{0};
  void Join();
  void Leave(bool forever);

  eng::BodyType type_ = eng::BodyType::Kinematic;
  eng::Vec2 velocity_{0.f};  // kept while pooled, as a body keeps it
  bool begun_ = false;       // OnStart ran
  size_t slot_ = kNoSlot;    // in the stepping list, from its start to its end
};

class FloatNumber : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> textMesh;
  eng::Ref<FloatMover> body2d;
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
