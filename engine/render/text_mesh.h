#pragma once
// Text in the world (floating numbers): size in world units, anchor, colour, a four-corner gradient
// and an outline. Drawn into a texture when it changes.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_raster.h"

namespace eng {

class TextMesh : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // Line size in world units.
  float fontSize() const { return style_.fontSize; }
  void SetFontSize(float s) { style_.fontSize = s; }
  const Color& color() const { return style_.color; }
  void SetColor(const Color& c) { style_.color = c; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  // Line alignment inside the block (the horizontal part counts).
  void SetAlignment(TextAnchor a) { style_.alignment = a; }
  bool enableVertexGradient() const { return style_.useGradient; }
  void SetEnableVertexGradient(bool on) { style_.useGradient = on; }
  const ColorGradient& colorGradient() const { return style_.gradient; }
  void SetColorGradient(const ColorGradient& g) {
    style_.gradient = g;
    style_.useGradient = true;
  }
  const Color& outlineColor() const { return style_.outlineColor; }
  void SetOutlineColor(const Color& c) { style_.outlineColor = c; }
  // World units; 0 turns the outline off.
  float outlineWidth() const { return style_.outlineWidth; }
  void SetOutlineWidth(float w) { style_.outlineWidth = w; }
  void SetRichText(bool on) { style_.richText = on; }
  // Hard-edged pixel lettering (see TextStyle::pixelFont).
  void SetPixelFont(bool on) { style_.pixelFont = on; }
  const TextStyle& style() const { return style_; }

  // Size of the drawn block in world units (after the last draw or an explicit refresh).
  Vec2 Measure(float pixelsPerUnit = 64.f);
  void Draw(DrawContext& ctx) override;

 private:
  const TextImage& Image(float pixelsPerUnit);
  std::string text_;
  TextStyle style_ = DefaultStyle();
  static TextStyle DefaultStyle() {
    TextStyle s;
    s.fontSize = 0.6f;
    s.alignment = TextAnchor::MiddleCenter;
    return s;
  }
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextImage image_;
  SpareTextures spareTextures_;
  std::string cachedText_;
  TextStyle cachedStyle_;
  float cachedPpu_ = -1.f;
};

}  // namespace eng
