/*
 * Collects a frame's clears and textured quads as an ordered list of batches. Reset starts a
 * frame, and AddQuad goes through Batch, which extends the last batch or appends one. Only the
 * first used_ entries are current; the rest are kept for reuse.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

IntRect IntRect::Intersect(const IntRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Disjoint rectangles give size 0, never negative: 0 to 10 against 20 to 30 yields width 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  for (size_t i = 0; i < used_; ++i) batches_[i].texture.reset();  // let unused textures go
  used_ = 0;
}

DrawBatch& DrawList::Append() {
  if (used_ == batches_.size()) batches_.emplace_back();
  // A reused entry still holds an earlier frame's data, so its fields are reset here.
  DrawBatch& b = batches_[used_++];
  b.kind = DrawBatch::Kind::Triangles;
  b.clip = {};
  b.clearColor = {};
  b.texture.reset();
  b.material = MaterialKind::Default;
  b.vertices.clear();
  b.indices.clear();
  return b;
}

void DrawList::Clear(const IntRect& rect, const Color& color) {
  DrawBatch& b = Append();
  b.kind = DrawBatch::Kind::Clear;
  b.clip = rect;
  b.clearColor = color;
}

DrawBatch& DrawList::Batch(const TexturePtr& texture, MaterialKind material, const IntRect& clip) {
  if (used_ > 0) {
    // Only the last batch may be extended; joining an earlier one would change the drawing order.
    // A clear in between also forces a new batch.
    DrawBatch& last = batches_[used_ - 1];
    if (last.kind == DrawBatch::Kind::Triangles && last.texture == texture && last.material == material &&
        last.clip == clip)
      return last;
  }
  DrawBatch& b = Append();
  b.texture = texture;
  b.material = material;
  b.clip = clip;
  return b;
}

void DrawList::AddQuad(const TexturePtr& texture, MaterialKind material, const IntRect& clip,
                       const DrawVertex (&v)[4]) {
  DrawBatch& b = Batch(texture, material, clip);
  // Indices count from the batch's first vertex: its second quad starts at 4 and adds 4, 5, 6, 4,
  // 6, 7.
  auto s = static_cast<uint32_t>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), std::begin(v), std::end(v));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(s + i);
}

size_t DrawList::triangleCount() const {
  size_t n = 0;
  // Clear batches hold no indices and add nothing.
  for (const auto& b : batches()) n += b.indices.size() / 3;
  return n;
}

}  // namespace eng
