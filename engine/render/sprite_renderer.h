#pragma once
// Draws a sprite at its object's transform: colour, flips, material, sorting and an optional size.
#include <string_view>

#include "engine/anim/anim_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

// Animators write its sprite frames and colour through AnimTarget.
class SpriteRenderer : public Renderer, public AnimTarget {
 public:
  void SetSpriteFrame(std::string_view path) override { SetSprite(path); }
  void SetLoadedSpriteFrame(std::string_view, const SpritePtr& sprite) override { sprite_ = sprite; }
  void SetAnimColor(Color c) override { SetColor(c); }
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  // Loads by resource path ("Sprites/Player/Jsk/idle0"); a missing file gives a placeholder.
  void SetSprite(std::string_view path);

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  using Renderer::SetMaterial;
  // "Default", "White", "Invert" or "Material/..." by name.
  void SetMaterial(std::string_view name) { SetMaterial(Material::Load(name)); }

  // Drawn size in world units: the sprite's own size unless one was set.
  Vec2 size() const;
  void SetSize(Vec2 worldSize) {
    size_ = worldSize;
    hasSize_ = true;
  }
  void ResetSize() { hasSize_ = false; }
  bool hasSize() const { return hasSize_; }

  // World-space box of what is drawn (axis aligned).
  void GetBounds(Vec2& min, Vec2& max) const;

  void Draw(DrawContext& ctx) override;

 private:
  void Corners(Vec3 (&out)[4]) const;
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  Vec2 size_{1, 1};
  bool hasSize_ = false;
};

}  // namespace eng
