#pragma once
// UI text: UTF-8 with rich-text size and colour tags, alignment in the rectangle, wrapping,
// a four-corner gradient and an outline. The font covers Chinese, Japanese and Latin.
#include <string>
#include <string_view>

#include "engine/render/text_raster.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string_view t);
  // Room for texts up to this many bytes, so changing to one of them later allocates nothing.
  void ReserveText(size_t bytes) {
    text_.reserve(bytes);
    cachedText_.reserve(bytes);
  }
  float fontSize() const { return style_.fontSize; }
  void SetFontSize(float s) { Change(style_.fontSize, s); }
  TextAnchor alignment() const { return style_.alignment; }
  void SetAlignment(TextAnchor a) { Change(style_.alignment, a); }
  bool supportRichText() const { return style_.richText; }
  void SetSupportRichText(bool on) { Change(style_.richText, on); }
  // Hard-edged pixel lettering (see TextStyle::pixelFont).
  bool pixelFont() const { return style_.pixelFont; }
  void SetPixelFont(bool on) { Change(style_.pixelFont, on); }
  bool bold() const { return style_.bold; }
  void SetBold(bool on) { Change(style_.bold, on); }
  float lineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float s) { Change(style_.lineSpacing, s); }
  HorizontalWrapMode horizontalOverflow() const { return wrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { Change(wrap_, m); }

  bool enableGradient() const { return style_.useGradient; }
  void SetEnableGradient(bool on) { Change(style_.useGradient, on); }
  const ColorGradient& colorGradient() const { return style_.gradient; }
  // Also turns the gradient on.
  void SetColorGradient(const ColorGradient& g) {
    Change(style_.gradient, g);
    SetEnableGradient(true);
  }
  const Color& outlineColor() const { return style_.outlineColor; }
  void SetOutlineColor(const Color& c) { Change(style_.outlineColor, c); }
  // Canvas units; 0 turns the outline off.
  float outlineWidth() const { return style_.outlineWidth; }
  void SetOutlineWidth(float w) { Change(style_.outlineWidth, w); }

  // The text block's size in canvas units, as last drawn (or drawn now at the canvas scale).
  Vec2 preferredSize();
  float preferredWidth() { return preferredSize().x; }
  float preferredHeight() { return preferredSize().y; }

  TexturePtr mainTexture() const override { return image_.texture; }
  void PrepareForDraw(float pixelsPerUnit) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  template <class T>
  void Change(T& field, const T& v) {
    if (!(field == v)) SetVerticesDirty();
    field = v;
  }
  std::string text_;
  TextStyle style_;
  HorizontalWrapMode wrap_ = HorizontalWrapMode::Wrap;
  TextImage image_;
  SpareTextures spareTextures_;
  std::string cachedText_;
  TextStyle cachedStyle_;
  float cachedPpu_ = -1.f, cachedWrap_ = -1.f;
  Color cachedColor_;
};

}  // namespace eng::ui
