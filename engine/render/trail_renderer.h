#pragma once
// A fading ribbon behind a moving object. Points age in scaled game time; Clear drops them all.
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidths(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
  }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool e) { emitting_ = e; }

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int i) const { return points_[static_cast<size_t>(i)].pos; }

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(DrawContext& ctx) override;

 private:
  struct Point {
    Vec3 pos;
    double born;
  };
  void Age(double now);
  float time_ = 0.5f;
  float startWidth_ = 0.25f, endWidth_ = 0.f;
  Color startColor_ = Color::White();
  Color endColor_{1, 1, 1, 0};
  float minVertexDistance_ = 0.05f;
  bool emitting_ = true;
  // Oldest first. A vector, not a deque: a deque moving along allocates a block every few points.
  std::vector<Point> points_;
  std::vector<Point> drawn_;  // scratch of Draw, kept for its capacity
};

}  // namespace eng
