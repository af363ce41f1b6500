#pragma once
// One frame as a list of clears and textured, coloured triangles; both back ends draw it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {

// Pixels of the render target: origin top-left, y down.
struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const IntRect&) const = default;
  bool Empty() const { return w <= 0 || h <= 0; }
  IntRect Intersect(const IntRect& o) const;
};

struct DrawVertex {
  Vec2 pos;     // target pixels, origin top-left, y down
  Vec2 uv;      // texture space, v up
  Color color;  // multiplies the (material-treated) texel
};

struct DrawBatch {
  enum class Kind { Clear, Triangles };
  Kind kind = Kind::Triangles;
  IntRect clip;
  Color clearColor;
  TexturePtr texture;  // null: plain colour
  MaterialKind material = MaterialKind::Default;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
};

// Kept from frame to frame: Reset empties it but keeps every batch's buffers, so a steady frame
// appends into memory it already has.
class DrawList {
 public:
  DrawList(int width, int height) : width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // Starts a new frame of the given size.
  void Reset(int width, int height);

  void Clear(const IntRect& rect, const Color& color);
  // The batch to append triangles to: the last one when it draws the same way.
  DrawBatch& Batch(const TexturePtr& texture, MaterialKind material, const IntRect& clip);
  // Corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const TexturePtr& texture, MaterialKind material, const IntRect& clip,
               const DrawVertex (&v)[4]);

  std::span<const DrawBatch> batches() const { return {batches_.data(), used_}; }
  size_t triangleCount() const;

 private:
  DrawBatch& Append();
  int width_, height_;
  std::vector<DrawBatch> batches_;  // the first used_ are this frame's, the rest spare
  size_t used_ = 0;
};

}  // namespace eng
