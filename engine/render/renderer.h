#pragma once
// Base of everything drawn in the world: sorting, material and material colour.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace eng {

class Camera;

// How one camera maps the world onto the render target.
struct CameraView {
  const Camera* camera = nullptr;
  Vec2 center{0, 0};        // world
  Vec2 halfExtents{1, 1};   // world units from the centre to the viewport's edges
  IntRect viewport;         // target pixels
  float pixelsPerUnit = 1;  // target pixels per world unit
  // World point to target pixels (origin top-left, y down).
  Vec2 ToPixels(const Vec3& world) const {
    return {viewport.x + (world.x - center.x + halfExtents.x) * pixelsPerUnit,
            viewport.y + (center.y + halfExtents.y - world.y) * pixelsPerUnit};
  }
  // Whether a world-space box could show in the viewport.
  bool Overlaps(Vec2 min, Vec2 max) const {
    return max.x >= center.x - halfExtents.x && min.x <= center.x + halfExtents.x &&
           max.y >= center.y - halfExtents.y && min.y <= center.y + halfExtents.y;
  }
};

struct DrawContext {
  DrawList& list;
  const CameraView& view;
  IntRect clip;
};

// Registers itself for drawing when created: a subclass that overrides OnCreate or OnDestroy calls
// the base version.
class Renderer : public Component {
 public:
  ~Renderer() override;
  void OnCreate() override;
  void OnDestroy() override;

  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const Material& material() const { return material_; }
  void SetMaterial(const Material& m) { material_ = m; }
  // The material's colour; multiplies everything this renderer draws.
  const Color& materialColor() const { return materialColor_; }
  void SetMaterialColor(const Color& c) { materialColor_ = c; }

  // Appends this renderer's triangles for one camera.
  virtual void Draw(DrawContext& ctx) = 0;
  uint64_t drawSeq() const { return drawSeq_; }

 protected:
  // Sprite colour times material colour.
  Color Tint(const Color& c) const {
    return {c.r * materialColor_.r, c.g * materialColor_.g, c.b * materialColor_.b, c.a * materialColor_.a};
  }

 private:
  friend class RenderSystem;
  void Unregister();
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  Material material_;
  Color materialColor_ = Color::White();
  uint64_t drawSeq_ = 0;
  bool registered_ = false;
};

}  // namespace eng
