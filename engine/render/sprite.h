#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

constexpr float kDefaultPixelsPerUnit = 16.f;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  bool operator==(const Rect&) const = default;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
 public:
  // rect in texture pixels (origin bottom-left), pivot normalised within the rect.
  static SpritePtr Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = kDefaultPixelsPerUnit);

  const TexturePtr& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // Normalised pivot (0..1 within the rect).
  Vec2 pivot() const { return pivot_; }
  Vec2 pivotPixels() const { return pivot_ * rect_.size(); }
  float pixelsPerUnit() const { return ppu_; }
  // Size in world units (the bounds' size).
  Vec2 size() const { return rect_.size() / ppu_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // Nine-slice border in pixels (left, bottom, right, top): the parts a sliced image keeps unscaled.
  const Vec4& border() const { return border_; }
  void SetBorder(Vec4 b) { border_ = b; }
  // Generated because no image file exists for its path.
  bool isPlaceholder() const { return placeholder_; }

  // Texture coordinates of the rect's corners.
  Vec2 uvMin() const;
  Vec2 uvMax() const;

 private:
  friend class SpriteLibrary;
  TexturePtr texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float ppu_ = kDefaultPixelsPerUnit;
  Vec4 border_{0, 0, 0, 0};
  std::string name_;
  bool placeholder_ = false;
};

// A sprite by resource path without extension: "Sprites/Player/Jsk/idle0" or "CharSkill/3"
// (paths not starting with "Sprites/" are looked up under it). Cached per runtime. A path with
// no image file gets a generated, labelled placeholder, so it is never empty for a non-empty path.
// An optional "<path>.json" beside the image may set "pivot": [x, y], "pixelsPerUnit" and
// "border": [left, bottom, right, top] in pixels.
SpritePtr LoadSprite(std::string_view path);

// A placeholder for a name: a shape in a colour derived from the name, with the name written on it.
SpritePtr MakePlaceholderSprite(std::string_view name);

}  // namespace eng
