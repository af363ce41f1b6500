#pragma once
// CPU-side RGBA32 textures. Row 0 is the bottom row, so texture space matches world space (y up).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// A colour in 8-bit channels (vertex colours, texture pixels).
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color32&) const = default;
  // Each channel clamped to 0..1, times 255, rounded half to even.
  static Color32 FromColor(const Color& c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
 public:
  Texture2D(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; }
  TextureWrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(TextureWrapMode w) { wrap_ = w; }

  // (0, 0) is the bottom-left pixel. Out-of-range writes are ignored, reads follow the wrap mode.
  void SetPixel(int x, int y, const Color& c);
  void SetPixel32(int x, int y, Color32 c);
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  Color32 GetPixel32(int x, int y) const;
  // Normalised coordinates; pixel centres sit at (x + 0.5) / width. Follows the filter mode.
  Color Sample(float u, float v) const;
  Color GetPixelBilinear(float u, float v) const;
  void SetPixels32(const std::vector<Color32>& pixels);
  const std::vector<Color32>& pixels32() const { return pixels_; }
  Color32* data() { return pixels_.data(); }

  // Marks the pixels changed so the window renderer uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  // Unique for the process; back ends key their caches by it.
  uint64_t id() const { return id_; }

 private:
  int Wrap(int v, int size) const;
  int width_, height_;
  std::vector<Color32> pixels_;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Clamp;
  uint64_t version_ = 1;
  uint64_t id_;
  std::string name_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace eng
