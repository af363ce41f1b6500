/*
 * Keeps a grid of pixels in CPU memory and reads it back by integer position or by normalised
 * coordinate. Sampling turns u and v into pixel indices and hands them to GetPixel32, where Wrap
 * brings them back inside the grid. The setters here change pixels but leave the version alone, so
 * a caller finishes a batch of edits with Apply.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cmath>

namespace eng {
namespace {
// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint64_t> g_nextTextureId{1};
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(RoundToInt(Clamp01(v) * 255.f));
}
}  // namespace

Color32 Color32::FromColor(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// A size of zero or less becomes 1, which keeps the modulo in Wrap defined and gives clamped reads
// a pixel to land on.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), id_(g_nextTextureId++) {
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

int Texture2D::Wrap(int v, int size) const {
  if (wrap_ == TextureWrapMode::Repeat) {
    v %= size;
    // The remainder keeps the sign of v: with size 4, v = -1 stays -1 and becomes 3 here.
    return v < 0 ? v + size : v;
  }
  return v < 0 ? 0 : (v >= size ? size - 1 : v);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  SetPixel32(x, y, Color32::FromColor(c));
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  return pixels_[static_cast<size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Subtracting 0.5 measures from pixel centres: with width 4, u = 0.5 gives 1.5, an even mix of
  // pixels 1 and 2.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  Color32 a = GetPixel32(x0, y0), b = GetPixel32(x0 + 1, y0);
  Color32 c = GetPixel32(x0, y0 + 1), d = GetPixel32(x0 + 1, y0 + 1);
  auto mix = [&](uint8_t pa, uint8_t pb, uint8_t pc, uint8_t pd) {
    float bottom = pa + (pb - pa) * tx;
    float top = pc + (pd - pc) * tx;
    return (bottom + (top - bottom) * ty) / 255.f;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

Color Texture2D::Sample(float u, float v) const {
  if (filter_ == FilterMode::Bilinear) return GetPixelBilinear(u, v);
  return GetPixel32(static_cast<int>(std::floor(u * width_)), static_cast<int>(std::floor(v * height_)))
      .ToColor();
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  // Copies the shorter length: surplus input is dropped, and a short input leaves the remaining
  // pixels as they were.
  size_t n = pixels.size() < pixels_.size() ? pixels.size() : pixels_.size();
  std::copy(pixels.begin(), pixels.begin() + static_cast<long>(n), pixels_.begin());
}

}  // namespace eng
