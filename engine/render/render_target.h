#pragma once
// Where a frame's draw list goes: a window's renderer or an offscreen surface.
#include <filesystem>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Surface;

namespace eng {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Draws one whole frame and shows it.
  virtual void Draw(const DrawList& list) = 0;
  // The last frame's pixels, rows top to bottom; false when the target cannot read back.
  virtual bool ReadPixels(std::vector<Color32>& out) const {
    (void)out;
    return false;
  }
};

// Draws into an RGBA32 SDL surface in memory with our own rasteriser: no window, no GPU.
class SoftwareTarget : public RenderTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget() override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Draw(const DrawList& list) override;
  // Writes the last frame as a PNG.
  bool SavePng(const std::filesystem::path& path);
  bool ReadPixels(std::vector<Color32>& out) const override;
  // Row y from the top.
  Color32 Pixel(int x, int y) const;
  SDL_Surface* surface() const { return surface_; }

 private:
  void ClearRect(const IntRect& r, const Color& c);
  void DrawTriangles(const DrawBatch& b);
  Color32* Row(int y) const;
  int width_, height_;
  SDL_Surface* surface_ = nullptr;  // straight alpha, RGBA byte order
};

}  // namespace eng
