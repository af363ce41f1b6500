#pragma once
// Base of everything the UI draws: a mesh in the rectangle's local space, rebuilt when dirty.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace eng::ui {

class RectTransform;
class Canvas;

struct UIVertex {
  Vec3 position{0, 0, 0};
  Color32 color;
  Vec2 uv0{0, 0};
};

// The mesh a graphic builds: vertices in local units and triangles by vertex index.
class VertexHelper {
 public:
  // Room for one quad from the start: a text or image that shows nothing at first and its quad
  // later does not grow its mesh mid-game.
  VertexHelper() {
    verts_.reserve(4);
    indices_.reserve(6);
  }
  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const Vec3& position, Color32 color, Vec2 uv0) { verts_.push_back({position, color, uv0}); }
  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  void PopulateUIVertex(UIVertex& v, int i) const { v = verts_[static_cast<size_t>(i)]; }
  void SetUIVertex(const UIVertex& v, int i) { verts_[static_cast<size_t>(i)] = v; }
  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

class Graphic : public Component {
 public:
  void OnCreate() override;
  void OnEnable() override { SetVerticesDirty(); }

  virtual Color color() const { return color_; }
  virtual void SetColor(const Color& c) {
    color_ = c;
    SetVerticesDirty();
  }
  // Takes pointers (the topmost target under a pointer wins).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  void SetVerticesDirty() { dirty_ = true; }
  bool verticesDirty() const { return dirty_; }
  RectTransform& rectTransform() const;
  // The canvas this graphic draws on (the nearest one in its parents).
  Canvas* canvas() const;
  // The current mesh, rebuilt first if dirty.
  const VertexHelper& mesh();
  virtual TexturePtr mainTexture() const { return nullptr; }

  // Hooks.
  virtual void OnRectTransformDimensionsChange() { SetVerticesDirty(); }
  // Before drawing: screen pixels per local unit (text uses it to stay sharp).
  virtual void PrepareForDraw(float pixelsPerUnit) { (void)pixelsPerUnit; }
  // A local point that hits the rectangle also hits the graphic unless this says otherwise.
  virtual bool IsRaycastLocationValid(Vec2 localPoint) const;

  // Multiplies the drawn colour without touching color() (button states).
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

 protected:
  // Fills the mesh; the base draws the rectangle in color().
  virtual void OnPopulateMesh(VertexHelper& vh);
  Color color_ = Color::White();

 private:
  VertexHelper vh_;
  bool dirty_ = true;
  bool raycastTarget_ = true;
  Color tint_ = Color::White();
};

// A rectangle's four corners into a mesh: bottom-left, top-left, top-right, bottom-right.
void AddQuad(VertexHelper& vh, Vec2 min, Vec2 max, Color32 color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});

}  // namespace eng::ui
