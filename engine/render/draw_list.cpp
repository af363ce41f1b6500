#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

IntRect IntRect::Intersect(const IntRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear(const IntRect& rect, const Color& color) {
  DrawBatch b;
  b.kind = DrawBatch::Kind::Clear;
  b.clip = rect;
  b.clearColor = color;
  batches_.push_back(std::move(b));
}

DrawBatch& DrawList::Batch(const TexturePtr& texture, MaterialKind material, const IntRect& clip) {
  if (!batches_.empty()) {
    DrawBatch& last = batches_.back();
    if (last.kind == DrawBatch::Kind::Triangles && last.texture == texture && last.material == material &&
        last.clip == clip)
      return last;
  }
  DrawBatch b;
  b.texture = texture;
  b.material = material;
  b.clip = clip;
  batches_.push_back(std::move(b));
  return batches_.back();
}

void DrawList::AddQuad(const TexturePtr& texture, MaterialKind material, const IntRect& clip,
                       const DrawVertex (&v)[4]) {
  DrawBatch& b = Batch(texture, material, clip);
  auto s = static_cast<uint32_t>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), std::begin(v), std::end(v));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(s + i);
}

size_t DrawList::triangleCount() const {
  size_t n = 0;
  for (const auto& b : batches_) n += b.indices.size() / 3;
  return n;
}

}  // namespace eng
