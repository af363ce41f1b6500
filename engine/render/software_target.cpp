#include "engine/render/render_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {
namespace {

inline Color Texel(const DrawBatch& b, Vec2 uv) {
  if (!b.texture) return {1, 1, 1, 1};
  Color t = b.texture->Sample(uv.x, uv.y);
  switch (b.material) {
    case MaterialKind::Default: break;
    case MaterialKind::White: t.r = t.g = t.b = 1.f; break;
    case MaterialKind::Invert:
      t.r = 1.f - t.r;
      t.g = 1.f - t.g;
      t.b = 1.f - t.b;
      break;
  }
  return t;
}

inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

inline void Blend(Color32& dst, const Color& s) {
  if (s.a <= 0.f) return;
  if (s.a >= 1.f) {
    dst = {Byte(s.r), Byte(s.g), Byte(s.b), 255};
    return;
  }
  float da = dst.a / 255.f;
  float oa = s.a + da * (1.f - s.a);
  auto ch = [&](uint8_t d, float sc) {
    float dc = d / 255.f;
    return Byte((sc * s.a + dc * da * (1.f - s.a)) / oa);
  };
  dst = {ch(dst.r, s.r), ch(dst.g, s.g), ch(dst.b, s.b), Byte(oa)};
}

// Twice the signed area of (a, b, p).
inline float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Top-left fill rule so that pixels on an edge shared by two triangles are drawn once.
inline bool TopLeft(Vec2 a, Vec2 b, bool clockwise) {
  Vec2 d = clockwise ? b - a : a - b;
  return (d.y == 0.f && d.x > 0.f) || d.y < 0.f;
}
}  // namespace

SoftwareTarget::SoftwareTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error(std::string("Offscreen surface could not be made: ") + SDL_GetError());
    width_ = height_ = 0;
    return;
  }
  ClearRect({0, 0, width_, height_}, Color::Black());
}

SoftwareTarget::~SoftwareTarget() {
  if (surface_) SDL_FreeSurface(surface_);
}

Color32* SoftwareTarget::Row(int y) const {
  return reinterpret_cast<Color32*>(static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch);
}

Color32 SoftwareTarget::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return Row(y)[x];
}

bool SoftwareTarget::ReadPixels(std::vector<Color32>& out) const {
  out.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) std::copy_n(Row(y), width_, out.begin() + static_cast<long>(y) * width_);
  return true;
}

void SoftwareTarget::Draw(const DrawList& list) {
  if (!surface_) return;
  for (const DrawBatch& b : list.batches()) {
    if (b.kind == DrawBatch::Kind::Clear)
      ClearRect(b.clip, b.clearColor);
    else
      DrawTriangles(b);
  }
}

void SoftwareTarget::ClearRect(const IntRect& r, const Color& c) {
  IntRect cr = r.Intersect({0, 0, width_, height_});
  Color32 v = Color32::FromColor(c);
  for (int y = cr.y; y < cr.y + cr.h; ++y) std::fill_n(Row(y) + cr.x, cr.w, v);
}

void SoftwareTarget::DrawTriangles(const DrawBatch& b) {
  IntRect clip = b.clip.Intersect({0, 0, width_, height_});
  if (clip.Empty()) return;
  for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
    if (b.indices[i] >= b.vertices.size() || b.indices[i + 1] >= b.vertices.size() ||
        b.indices[i + 2] >= b.vertices.size())
      continue;
    const DrawVertex& v0 = b.vertices[b.indices[i]];
    const DrawVertex& v1 = b.vertices[b.indices[i + 1]];
    const DrawVertex& v2 = b.vertices[b.indices[i + 2]];
    float area = Edge(v0.pos, v1.pos, v2.pos);
    if (std::fabs(area) < 1e-8f) continue;
    bool cw = area > 0.f;  // clockwise on screen (y down)
    float minX = std::min({v0.pos.x, v1.pos.x, v2.pos.x}), maxX = std::max({v0.pos.x, v1.pos.x, v2.pos.x});
    float minY = std::min({v0.pos.y, v1.pos.y, v2.pos.y}), maxY = std::max({v0.pos.y, v1.pos.y, v2.pos.y});
    int x0 = std::max(clip.x, static_cast<int>(std::floor(minX - 0.5f)));
    int x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(maxX - 0.5f)));
    int y0 = std::max(clip.y, static_cast<int>(std::floor(minY - 0.5f)));
    int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (x0 > x1 || y0 > y1) continue;
    bool tl0 = TopLeft(v1.pos, v2.pos, cw), tl1 = TopLeft(v2.pos, v0.pos, cw), tl2 = TopLeft(v0.pos, v1.pos, cw);
    float inv = 1.f / area;
    for (int y = y0; y <= y1; ++y) {
      Color32* row = Row(y);
      for (int x = x0; x <= x1; ++x) {
        Vec2 p(x + 0.5f, y + 0.5f);
        float w0 = Edge(v1.pos, v2.pos, p) * inv;
        float w1 = Edge(v2.pos, v0.pos, p) * inv;
        float w2 = Edge(v0.pos, v1.pos, p) * inv;
        if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
        if ((w0 == 0.f && !tl0) || (w1 == 0.f && !tl1) || (w2 == 0.f && !tl2)) continue;
        Vec2 uv = v0.uv * w0 + v1.uv * w1 + v2.uv * w2;
        Color t = Texel(b, uv);
        Color c{v0.color.r * w0 + v1.color.r * w1 + v2.color.r * w2, v0.color.g * w0 + v1.color.g * w1 + v2.color.g * w2,
                v0.color.b * w0 + v1.color.b * w1 + v2.color.b * w2, v0.color.a * w0 + v1.color.a * w1 + v2.color.a * w2};
        Blend(row[x], {t.r * c.r, t.g * c.g, t.b * c.b, t.a * c.a});
      }
    }
  }
}

bool SoftwareTarget::SavePng(const std::filesystem::path& path) {
  if (!surface_) return false;
  bool ok = IMG_SavePNG(surface_, path.string().c_str()) == 0;
  if (!ok) Log::Error("Screenshot could not be written to '" + path.string() + "': " + SDL_GetError());
  return ok;
}

}  // namespace eng
