#pragma once
// A sprite (or a plain colour) in a rectangle, whole or filled by an amount.
#include "engine/anim/anim_target.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// Sliced: nine-slice by the sprite's border; corners keep their size, edges and centre stretch.
enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3
// left.

class Image : public Graphic, public AnimTarget {
 public:
  void SetSpriteFrame(std::string_view path) override { SetSprite(LoadSprite(path)); }
  void SetAnimColor(Color c) override { SetColor(c); }
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
  }
  ImageType type() const { return type_; }
  void SetType(ImageType t) {
    type_ = t;
    SetVerticesDirty();
  }
  FillMethod fillMethod() const { return fillMethod_; }
  // Also makes the image Filled.
  void SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    type_ = ImageType::Filled;
    SetVerticesDirty();
  }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) {
    a = Clamp01(a);
    if (a != fillAmount_) SetVerticesDirty();
    fillAmount_ = a;
  }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetVerticesDirty();
  }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) {
    fillClockwise_ = c;
    SetVerticesDirty();
  }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) {
    preserveAspect_ = p;
    SetVerticesDirty();
  }
  // Sliced: canvas units per sprite pixel of the border, so frames stay whole pixels at any size.
  float sliceScale() const { return sliceScale_; }
  void SetSliceScale(float s) {
    sliceScale_ = s > 0.f ? s : 1.f;
    SetVerticesDirty();
  }
  // Sliced: whether the middle part is drawn (off for a frame over something else).
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) {
    fillCenter_ = on;
    SetVerticesDirty();
  }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  TexturePtr mainTexture() const override { return sprite_ ? sprite_->texture() : nullptr; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void PopulateSliced(VertexHelper& vh, const Rect& r, Color32 col);
  SpritePtr sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float sliceScale_ = 1.f;
  bool fillCenter_ = true;
};

}  // namespace eng::ui
