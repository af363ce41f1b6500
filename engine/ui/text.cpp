#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// Out of line: inlined into callers, g++ 12 at -O3 warns falsely about the comparison.
// Copied into the text's own storage, which keeps its size: a changing label stays off the heap.
void Text::SetText(std::string_view t) {
  if (t == text_) return;
  SetVerticesDirty();
  text_.assign(t);
}

void Text::PrepareForDraw(float ppu) {
  float q = std::max(0.25f, std::round(ppu * 4.f) / 4.f);
  float wrap = wrap_ == HorizontalWrapMode::Wrap ? rectTransform().rect().width : 0.f;
  TextStyle st = style_;
  st.color = color();
  if (q == cachedPpu_ && wrap == cachedWrap_ && text_ == cachedText_ && st == cachedStyle_) return;
  image_ = text_.empty() ? TextImage{} : RasterizeText(text_, st, q, wrap, image_.texture, spareTextures_);
  cachedPpu_ = q;
  cachedWrap_ = wrap;
  cachedText_ = text_;
  cachedStyle_ = st;
  SetVerticesDirty();
}

Vec2 Text::preferredSize() {
  if (cachedPpu_ < 0.f) {
    Canvas* c = canvas();
    PrepareForDraw(c ? c->scaleFactor() : 1.f);
  }
  float pad = image_.texture ? (std::ceil(style_.outlineWidth * cachedPpu_) + 1.f) / cachedPpu_ : 0.f;
  return {std::max(0.f, image_.size.x - 2.f * pad), std::max(0.f, image_.size.y - 2.f * pad)};
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  if (!image_.texture) return;
  Rect r = rectTransform().rect();
  float pad = (std::ceil(style_.outlineWidth * cachedPpu_) + 1.f) / cachedPpu_;
  Vec2 block = image_.size - Vec2(2.f * pad);
  Vec2 f = AnchorFraction(style_.alignment);
  // Whole pixels keep the glyphs crisp.
  auto snap = [&](float v) { return std::round(v * cachedPpu_) / cachedPpu_; };
  Vec2 mn(snap(r.x + (r.width - block.x) * f.x - pad), snap(r.y + (r.height - block.y) * f.y - pad));
  AddQuad(vh, mn, mn + image_.size, Color32(255, 255, 255, 255));
}

}  // namespace eng::ui
