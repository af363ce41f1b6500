#pragma once
// Text drawn into a texture with SDL2_ttf: rich-text size and colour tags, alignment, wrapping,
// a four-corner gradient and an outline. Shared by world text and UI text.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// 0, 0.5 or 1 along each axis (y up: lower is 0).
Vec2 AnchorFraction(TextAnchor a);

struct ColorGradient {
  Color topLeft, topRight, bottomLeft, bottomRight;
  bool operator==(const ColorGradient&) const = default;
  // Top colour on the two upper corners, bottom colour on the two lower ones.
  static ColorGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
};

struct TextStyle {
  float fontSize = 14.f;  // line size in layout units (canvas or world units)
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;  // line alignment uses the horizontal part
  bool richText = true;
  bool bold = false;
  bool useGradient = false;
  ColorGradient gradient;
  float outlineWidth = 0.f;  // layout units; 0: no outline
  Color outlineColor = Color::Black();
  float lineSpacing = 1.f;
  // A pixel font (Unifont) at whole multiples of its 16 px grid, hard-edged, for numbers and
  // labels over pixel art; the regular font when it is missing.
  bool pixelFont = false;
  bool operator==(const TextStyle&) const = default;
};

// A stretch of text with one size and colour after rich-text parsing.
struct TextRun {
  std::string text;
  float size = 0.f;
  Color color;
  bool bold = false;
  bool italic = false;
};
// Tags: <size=N>...</size>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>...</color>, <b>, <i>.
// Unknown or malformed tags stay in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                   bool baseBold = false);
// "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan, magenta, grey/gray,
// orange, purple, brown, lightblue, lime, silver...). False when not recognised.
bool ParseColor(std::string_view s, Color& out);

struct TextImage {
  TexturePtr texture;  // null when there is nothing to draw or no font
  Vec2 size{0, 0};     // in layout units
  float pixelsPerUnit = 1.f;
};

// Draws text at pixelsPerUnit pixels per layout unit. wrapWidth > 0 wraps lines at that width
// (layout units): between words, and anywhere between CJK characters.
TextImage RasterizeText(std::string_view text, const TextStyle& style, float pixelsPerUnit,
                        float wrapWidth = 0.f);
// The same, drawn into `storage`: the texture there is redrawn in place when it has the new size
// (so a text that keeps its size, such as a count in fixed-width digits, allocates nothing), else
// replaced there by a new one. Whoever holds that texture sees the new text. The result's texture
// is `storage`, or null when there is nothing to draw (storage then keeps its texture).
// With textures of earlier sizes kept aside in `spares` (newest first), a text that goes back and
// forth between a few sizes, as "100/120" and "90/120" do, swaps the one of the new size in and
// keeps the current one aside, so it allocates nothing either.
TextImage RasterizeText(std::string_view text, const TextStyle& style, float pixelsPerUnit, float wrapWidth,
                        TexturePtr& storage, std::span<TexturePtr> spares = {});
// Textures a text keeps aside for the sizes it showed before.
using SpareTextures = std::array<TexturePtr, 2>;

// A font covering Chinese, Japanese and Latin could be opened.
bool TextFontAvailable();
// The pixel font could be opened (else pixel-font text uses the regular font).
bool PixelFontAvailable();

}  // namespace eng
