#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/render_target.h"

namespace eng {
namespace {

// RGBA bytes in the 16-bit lanes of one word, so bilinear mixing does all four channels at once.
constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
inline uint64_t Spread(Color32 c) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t v = std::bit_cast<uint32_t>(c);  // r in the low byte
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    return (v | v << 8) & kLanes;
  } else {
    return uint64_t{c.r} | uint64_t{c.g} << 16 | uint64_t{c.b} << 32 | uint64_t{c.a} << 48;
  }
}
inline Color32 Pack(uint64_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 32),
          static_cast<uint8_t>(v >> 48)};
}
// Each lane a + (b - a) * t / 256, rounded; no lane exceeds 16 bits on the way.
inline uint64_t Mix(uint64_t a, uint64_t b, uint64_t t) {
  return ((a * (256 - t) + b * t + 0x0080008000800080ull) >> 8) & kLanes;
}
// A fraction in [0, 1) as a weight out of 256.
inline uint64_t Weight(float f) {
  return static_cast<uint64_t>(f * 256.f + 0.5f);
}
// Keeps float-to-int conversions defined for wild coordinates.
inline float Bound(float v) {
  return std::clamp(v, -1e7f, 1e7f);
}

// Texels with the same texel centres, clamping and wrapping as Texture2D::Sample; bilinear weights
// come in 1/256 steps.
class Sampler {
 public:
  explicit Sampler(const Texture2D& t)
      : px_(t.pixels32().data()),
        w_(t.width()),
        h_(t.height()),
        bilinear_(t.filterMode() == FilterMode::Bilinear),
        repeat_(t.wrapMode() == TextureWrapMode::Repeat) {}
  int width() const { return w_; }
  int height() const { return h_; }
  bool bilinear() const { return bilinear_; }

  int Wrap(int v, int size) const {
    if (repeat_) {
      v %= size;
      return v < 0 ? v + size : v;
    }
    return v < 0 ? 0 : (v >= size ? size - 1 : v);
  }
  const Color32* Row(int y) const { return px_ + static_cast<size_t>(Wrap(y, h_)) * w_; }

  Color32 operator()(Vec2 uv) const {
    float fx = Bound(uv.x * static_cast<float>(w_)), fy = Bound(uv.y * static_cast<float>(h_));
    if (!bilinear_) return Row(static_cast<int>(std::floor(fy)))[Wrap(static_cast<int>(std::floor(fx)), w_)];
    fy -= 0.5f;
    float y0 = std::floor(fy);
    int row = static_cast<int>(y0);
    return Between(Row(row), Row(row + 1), Weight(fy - y0), fx - 0.5f);
  }
  // Bilinear between two texture rows; fx in texels from the first texel's centre.
  Color32 Between(const Color32* r0, const Color32* r1, uint64_t ty, float fx) const {
    float x0 = std::floor(fx);
    uint64_t tx = Weight(fx - x0);
    int a = static_cast<int>(x0);
    int b = Wrap(a + 1, w_);
    a = Wrap(a, w_);
    return Pack(Mix(Mix(Spread(r0[a]), Spread(r0[b]), tx), Mix(Spread(r1[a]), Spread(r1[b]), tx), ty));
  }

 private:
  const Color32* px_;
  int w_, h_;
  bool bilinear_, repeat_;
};

template <MaterialKind M>
inline Color32 Treat(Color32 t) {
  if constexpr (M == MaterialKind::White) t.r = t.g = t.b = 255;
  if constexpr (M == MaterialKind::Invert) {
    t.r = static_cast<uint8_t>(255 - t.r);
    t.g = static_cast<uint8_t>(255 - t.g);
    t.b = static_cast<uint8_t>(255 - t.b);
  }
  return t;
}

// Rounds half up; the value is never negative here, so it equals lround without the libm call.
inline uint8_t Byte(float v) {
  return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f);
}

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

// A treated texel times the colour over dst. plain: the colour is white, so an opaque texel is
// stored as it is (the usual sprite pixel).
inline void Put(Color32& dst, Color32 t, bool plain, const Color& c) {
  if (t.a == 0) return;
  if (plain && t.a == 255) {
    dst = t;
    return;
  }
  Color tc = t.ToColor();
  Blend(dst, {tc.r * c.r, tc.g * c.g, tc.b * c.b, tc.a * c.a});
}

// Twice the signed area of (a, b, p).
inline float Edge(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Top-left fill rule so that pixels on an edge shared by two triangles are drawn once.
inline bool TopLeft(Vec2 a, Vec2 b, bool clockwise) {
  Vec2 d = clockwise ? b - a : a - b;
  return (d.y == 0.f && d.x > 0.f) || d.y < 0.f;
}

// One triangle. Coverage is the exact per-pixel edge test with the top-left rule; each row only
// visits the span the edges allow (plus a pixel of slack each side), not the whole bounding box.
template <MaterialKind M>
void FillTriangle(uint8_t* pixels, int pitch, const IntRect& clip, const Sampler* sample,
                  const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2) {
  float area = Edge(v0.pos, v1.pos, v2.pos);
  if (std::fabs(area) < 1e-8f) return;
  bool cw = area > 0.f;  // clockwise on screen (y down)
  float minX = std::min({v0.pos.x, v1.pos.x, v2.pos.x}), maxX = std::max({v0.pos.x, v1.pos.x, v2.pos.x});
  float minY = std::min({v0.pos.y, v1.pos.y, v2.pos.y}), maxY = std::max({v0.pos.y, v1.pos.y, v2.pos.y});
  int x0 = std::max(clip.x, static_cast<int>(std::floor(Bound(minX) - 0.5f)));
  int x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(Bound(maxX) - 0.5f)));
  int y0 = std::max(clip.y, static_cast<int>(std::floor(Bound(minY) - 0.5f)));
  int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(Bound(maxY) - 0.5f)));
  if (x0 > x1 || y0 > y1) return;
  const bool tl[3] = {TopLeft(v1.pos, v2.pos, cw), TopLeft(v2.pos, v0.pos, cw), TopLeft(v0.pos, v1.pos, cw)};
  const float inv = 1.f / area;
  const bool flat = v0.color == v1.color && v1.color == v2.color;
  const bool plain = flat && v0.color == Color::White();
  // Edge e runs from a[e] to b[e]; its value at p is k - dy * (p.x - a.x) with k fixed per row:
  // the same arithmetic as Edge(a, b, p).
  const Vec2 a[3] = {v1.pos, v2.pos, v0.pos}, b[3] = {v2.pos, v0.pos, v1.pos};
  float dx[3], dy[3];
  for (int e = 0; e < 3; ++e) dx[e] = b[e].x - a[e].x, dy[e] = b[e].y - a[e].y;
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    float k[3];
    bool empty = false;
    for (int e = 0; e < 3; ++e) {
      k[e] = dx[e] * (py - a[e].y);
      float sdy = cw ? dy[e] : -dy[e];
      if (sdy == 0.f) {
        empty = empty || (cw ? k[e] : -k[e]) < 0.f;
        continue;
      }
      float cross = Bound(a[e].x + k[e] / dy[e]) - 0.5f;  // pixel x where this edge's value is zero
      if (sdy > 0.f)
        hi = std::min(hi, std::floor(cross) + 1.f);
      else
        lo = std::max(lo, std::ceil(cross) - 1.f);
    }
    if (empty || lo > hi) continue;
    auto* row = reinterpret_cast<Color32*>(pixels + static_cast<size_t>(y) * pitch);
    for (int x = static_cast<int>(lo), xe = static_cast<int>(hi); x <= xe; ++x) {
      const float px = x + 0.5f;
      float w[3];
      for (int e = 0; e < 3; ++e) w[e] = (k[e] - dy[e] * (px - a[e].x)) * inv;
      if (w[0] < 0.f || w[1] < 0.f || w[2] < 0.f) continue;
      if ((w[0] == 0.f && !tl[0]) || (w[1] == 0.f && !tl[1]) || (w[2] == 0.f && !tl[2])) continue;
      Color32 t = sample ? Treat<M>((*sample)(v0.uv * w[0] + v1.uv * w[1] + v2.uv * w[2]))
                         : Color32(255, 255, 255, 255);
      if (flat) {
        Put(row[x], t, plain, v0.color);
        continue;
      }
      Put(row[x], t, false,
          {v0.color.r * w[0] + v1.color.r * w[1] + v2.color.r * w[2],
           v0.color.g * w[0] + v1.color.g * w[1] + v2.color.g * w[2],
           v0.color.b * w[0] + v1.color.b * w[1] + v2.color.b * w[2],
           v0.color.a * w[0] + v1.color.a * w[1] + v2.color.a * w[2]});
    }
  }
}

// A screen-aligned rectangle whose u follows x and v follows y, in one colour.
struct AlignedQuad {
  float x0, x1, y0, y1;  // target pixels, x0 < x1, y0 < y1 (top)
  float u0, u1, v0, v1;  // at x0, x1, y0, y1
  Color color;
};

// The two triangles at index i as such a rectangle: corners s..s+3 in order around it, split along
// s..s+2 ((s, s+1, s+2) with (s, s+2, s+3) as sprites make them, or with (s+2, s+3, s) as the UI does).
bool AsAlignedQuad(const DrawBatch& b, size_t i, AlignedQuad& q) {
  const auto& ix = b.indices;
  if (i + 5 >= ix.size()) return false;
  const uint32_t s = ix[i];
  if (s >= b.vertices.size() || b.vertices.size() - s < 4 || ix[i + 1] != s + 1 || ix[i + 2] != s + 2)
    return false;
  if (!(ix[i + 3] == s && ix[i + 4] == s + 2 && ix[i + 5] == s + 3) &&
      !(ix[i + 3] == s + 2 && ix[i + 4] == s + 3 && ix[i + 5] == s))
    return false;
  const DrawVertex* c = &b.vertices[s];
  bool horizontalFirst = c[0].pos.y == c[1].pos.y && c[1].pos.x == c[2].pos.x && c[2].pos.y == c[3].pos.y &&
                         c[3].pos.x == c[0].pos.x;
  bool verticalFirst = c[0].pos.x == c[1].pos.x && c[1].pos.y == c[2].pos.y && c[2].pos.x == c[3].pos.x &&
                       c[3].pos.y == c[0].pos.y;
  if (horizontalFirst == verticalFirst) return false;  // not aligned, or degenerate
  for (int k = 0; k < 4; ++k) {
    const DrawVertex &p = c[k], &n = c[(k + 1) % 4];
    bool horizontal = (k % 2 == 0) == horizontalFirst;
    if (horizontal ? p.uv.y != n.uv.y : p.uv.x != n.uv.x) return false;
    if (!(p.color == c[0].color)) return false;
  }
  // Opposite corners 0 and 2 differ in both x and y.
  const DrawVertex &l = c[0].pos.x < c[2].pos.x ? c[0] : c[2], &r = &l == &c[0] ? c[2] : c[0];
  const DrawVertex &t = c[0].pos.y < c[2].pos.y ? c[0] : c[2], &d = &t == &c[0] ? c[2] : c[0];
  if (!(l.pos.x < r.pos.x) || !(t.pos.y < d.pos.y)) return false;
  q = {Bound(l.pos.x), Bound(r.pos.x), Bound(t.pos.y), Bound(d.pos.y), l.uv.x,
       r.uv.x,         t.uv.y,         d.uv.y,         c[0].color};
  return true;
}

// The rectangle's pixels: centres in [x0, x1) x [y0, y1), the same the top-left rule gives its two
// triangles. A row reads one texture row (or row pair), so a bilinear row first mixes the texel
// columns it needs vertically, once each, and then each pixel mixes two of them. u steps in 16.16
// fixed point, computed from the row's start so that no error piles up.
template <MaterialKind M>
void FillAlignedQuad(uint8_t* pixels, int pitch, const IntRect& clip, const Sampler* sample,
                     const AlignedQuad& q, std::vector<uint64_t>& line) {
  int x0 = std::max(clip.x, static_cast<int>(std::ceil(q.x0 - 0.5f)));
  int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(q.x1 - 0.5f)));
  int y0 = std::max(clip.y, static_cast<int>(std::ceil(q.y0 - 0.5f)));
  int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(q.y1 - 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;
  const bool plain = q.color == Color::White();
  if (!sample) {
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<Color32*>(pixels + static_cast<size_t>(y) * pitch);
      for (int x = x0; x < x1; ++x) Put(row[x], {255, 255, 255, 255}, plain, q.color);
    }
    return;
  }
  const int tw = sample->width();
  const float w = static_cast<float>(tw), h = static_cast<float>(sample->height());
  const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
  const float half = sample->bilinear() ? 0.5f : 0.f;
  // Texel x at pixel x0's centre and per pixel, in 1/65536 texels; 128 rounds the 1/256 weights.
  const auto start =
      static_cast<int64_t>(std::llround(Bound((q.u0 + du * (x0 + 0.5f - q.x0)) * w - half) * 65536.f)) + 128;
  const auto step = static_cast<int64_t>(std::llround(std::clamp(du * w, -1e4f, 1e4f) * 65536.f));
  const int64_t last = start + step * (x1 - 1 - x0);
  const int colMin = static_cast<int>(std::min(start, last) >> 16),
            colMax = static_cast<int>(std::max(start, last) >> 16) + 1;
  const bool viaLine = sample->bilinear() && colMax - colMin <= x1 - x0 + 2;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<Color32*>(pixels + static_cast<size_t>(y) * pitch);
    const float v = q.v0 + dv * (y + 0.5f - q.y0);
    if (!sample->bilinear()) {
      const Color32* tex = sample->Row(static_cast<int>(std::floor(Bound(v * h))));
      int64_t f = start - 128;
      for (int x = x0; x < x1; ++x, f += step)
        Put(row[x], Treat<M>(tex[sample->Wrap(static_cast<int>(f >> 16), tw)]), plain, q.color);
      continue;
    }
    const float fy = Bound(v * h) - 0.5f, ry = std::floor(fy);
    const Color32 *r0 = sample->Row(static_cast<int>(ry)), *r1 = sample->Row(static_cast<int>(ry) + 1);
    const uint64_t ty = Weight(fy - ry);
    if (!viaLine) {
      int64_t f = start;
      for (int x = x0; x < x1; ++x, f += step) {
        auto c = static_cast<int>(f >> 16);
        uint64_t tx = static_cast<uint64_t>(f >> 8) & 0xFF;
        int a = sample->Wrap(c, tw), b = sample->Wrap(c + 1, tw);
        Put(row[x],
            Treat<M>(
                Pack(Mix(Mix(Spread(r0[a]), Spread(r0[b]), tx), Mix(Spread(r1[a]), Spread(r1[b]), tx), ty))),
            plain, q.color);
      }
      continue;
    }
    line.resize(static_cast<size_t>(colMax - colMin + 2));
    for (int c = colMin; c <= colMax + 1; ++c) {
      int t = sample->Wrap(c, tw);
      line[static_cast<size_t>(c - colMin)] = Mix(Spread(r0[t]), Spread(r1[t]), ty);
    }
    const uint64_t* mixed = line.data();
    int64_t f = start - (int64_t{colMin} << 16);  // from the first column in the line
    for (int x = x0; x < x1; ++x, f += step) {
      auto c = static_cast<size_t>(f >> 16);
      uint64_t tx = static_cast<uint64_t>(f >> 8) & 0xFF;
      Put(row[x], Treat<M>(Pack(Mix(mixed[c], mixed[c + 1], tx))), plain, q.color);
    }
  }
}

template <MaterialKind M>
void FillBatch(uint8_t* pixels, int pitch, const IntRect& clip, const DrawBatch& b) {
  const std::optional<Sampler> tex = b.texture ? std::optional<Sampler>(*b.texture) : std::nullopt;
  const Sampler* sample = tex ? &*tex : nullptr;
  const size_t n = b.vertices.size();
  AlignedQuad q;
  thread_local std::vector<uint64_t> line;
  for (size_t i = 0; i + 2 < b.indices.size();) {
    if (AsAlignedQuad(b, i, q)) {
      FillAlignedQuad<M>(pixels, pitch, clip, sample, q, line);
      i += 6;
      continue;
    }
    if (b.indices[i] < n && b.indices[i + 1] < n && b.indices[i + 2] < n)
      FillTriangle<M>(pixels, pitch, clip, sample, b.vertices[b.indices[i]], b.vertices[b.indices[i + 1]],
                      b.vertices[b.indices[i + 2]]);
    i += 3;
  }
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
  return reinterpret_cast<Color32*>(static_cast<uint8_t*>(surface_->pixels) +
                                    static_cast<size_t>(y) * surface_->pitch);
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
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  switch (b.material) {
    case MaterialKind::Default:
      FillBatch<MaterialKind::Default>(pixels, surface_->pitch, clip, b);
      break;
    case MaterialKind::White:
      FillBatch<MaterialKind::White>(pixels, surface_->pitch, clip, b);
      break;
    case MaterialKind::Invert:
      FillBatch<MaterialKind::Invert>(pixels, surface_->pitch, clip, b);
      break;
  }
}

bool SoftwareTarget::SavePng(const std::filesystem::path& path) {
  if (!surface_) return false;
  bool ok = IMG_SavePNG(surface_, path.string().c_str()) == 0;
  if (!ok) Log::Error("Screenshot could not be written to '" + path.string() + "': " + SDL_GetError());
  return ok;
}

}  // namespace eng
