#pragma once
// The vine assist of character 1: a figure stepping in behind him whose vine stretches out to the
// foe he is binding.
#include "engine/core/engine.h"

class SimpleObjectPooler;

class HermitPurple : public eng::Component {
 public:
  static constexpr float kBehind = 0.5f;
  static constexpr float kVineThickness = 0.5f;

  eng::Ref<SimpleObjectPooler> jos;
  eng::Ref<eng::Object> josGo;

  void SetJos(eng::Vec2 playerV2, bool isFacingRight, float alertTargetX);
  void JosAttack();
};

// A pooled vine figure goes back to its pool once its lifetime is over.
class HermitPurpleFigure : public eng::Component {
 public:
  static constexpr float kLifetime = 2.5f;
  eng::Wait wfs{kLifetime};

  void OnEnable() override;

 private:
  eng::Routine Leave();
};
