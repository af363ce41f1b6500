/*
 * Replays a draw list batch by batch through SDL_RenderGeometry and presents the frame. Texture
 * supplies the SDL copy each batch needs, creating it on first use and keeping one per texture id
 * and material. A changed version number makes it upload the pixels again. Entries watch their
 * source through a weak reference, and Purge drops the copies of textures that are gone.
 */
#include "engine/backend/sdl_renderer_target.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {
uint8_t Byte(float v) {
  // Adding 0.5 rounds to nearest instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f);
}
SDL_Rect ToSdl(const IntRect& r) {
  return {r.x, r.y, r.w, r.h};
}
}  // namespace

// Has to run before the renderer is destroyed, since SDL frees a renderer's textures along with it
// and these pointers would dangle.
SdlRendererTarget::~SdlRendererTarget() {
  for (auto& [id, e] : textures_) Release(e);
}

int SdlRendererTarget::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRendererTarget::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRendererTarget::Release(Entry& e) {
  for (SDL_Texture*& t : e.variants)
    if (t) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
}

void SdlRendererTarget::Purge() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Our rows run bottom to top, SDL's top to bottom; the materials are baked into their own copies.
void SdlRendererTarget::Upload(SDL_Texture* t, const Texture2D& tex, MaterialKind material) {
  std::vector<Color32>& rows = upload_;
  rows.resize(static_cast<size_t>(tex.width()) * tex.height());
  const auto& px = tex.pixels32();
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x) {
      // Flips the rows: with a height of 4, output row 0 reads source row 3.
      Color32 c = px[static_cast<size_t>(tex.height() - 1 - y) * tex.width() + x];
      if (material == MaterialKind::White) c.r = c.g = c.b = 255;
      if (material == MaterialKind::Invert)
        c = {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
             static_cast<uint8_t>(255 - c.b), c.a};
      rows[static_cast<size_t>(y) * tex.width() + x] = c;
    }
  // The pitch is in bytes, four for each RGBA pixel.
  SDL_UpdateTexture(t, nullptr, rows.data(), tex.width() * 4);
  SDL_SetTextureScaleMode(
      t, tex.filterMode() == FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// The returned texture stays owned by the cache. Null means no texture or a failed creation, and
// SDL then draws the geometry in its vertex colours alone.
SDL_Texture* SdlRendererTarget::Texture(const TexturePtr& tex, MaterialKind material) {
  if (!tex) return nullptr;
  Entry& e = textures_[tex->id()];
  if (e.version != tex->version()) {
    // Redrawn at the same size (a changing label): the copies SDL already has take the new pixels.
    const bool sameSize = e.width == tex->width() && e.height == tex->height();
    // An SDL texture cannot change size, so all variants are dropped and made again when next
    // asked for.
    if (!sameSize) Release(e);
    e.version = tex->version();
    e.source = tex;
    e.width = tex->width();
    e.height = tex->height();
    if (sameSize)
      for (int slot = 0; slot < 3; ++slot)
        if (e.variants[slot]) Upload(e.variants[slot], *tex, static_cast<MaterialKind>(slot));
  }
  int slot = static_cast<int>(material);
  if (e.variants[slot]) return e.variants[slot];
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     tex->width(), tex->height());
  if (!t) {
    Log::WarningOnce("sdltex", std::string("Texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  Upload(t, *tex, material);
  e.variants[slot] = t;
  return t;
}

SdlRendererTarget::SdlRendererTarget(SDL_Renderer* renderer) : renderer_(renderer) {}

void SdlRendererTarget::Draw(const DrawList& list) {
  std::vector<SDL_Vertex>& verts = verts_;
  std::vector<int>& indices = indices_;
  for (const DrawBatch& b : list.batches()) {
    SDL_Rect clip = ToSdl(b.clip);
    if (b.kind == DrawBatch::Kind::Clear) {
      // The fill is bounded by its own rectangle, so the clip left by an earlier batch must not
      // cut it. With blending off it replaces what was there.
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, Byte(b.clearColor.r), Byte(b.clearColor.g), Byte(b.clearColor.b),
                             255);
      SDL_RenderFillRect(renderer_, &clip);
      continue;
    }
    if (b.indices.empty()) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // used by untextured geometry
    verts.clear();
    indices.clear();
    // White and Invert are opaque-colour treatments of the texel; untextured quads stay as coloured.
    for (const DrawVertex& v : b.vertices) {
      SDL_Vertex s;
      s.position = {v.pos.x, v.pos.y};
      s.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
      // v counts from the bottom and SDL's from the top, matching the row flip in Upload: v = 0.25
      // becomes 0.75.
      s.tex_coord = {v.uv.x, 1.f - v.uv.y};
      if (!b.texture && b.material == MaterialKind::Invert) s.color = {0, 0, 0, s.color.a};
      verts.push_back(s);
    }
    for (uint32_t i : b.indices) indices.push_back(static_cast<int>(i));
    SDL_RenderGeometry(renderer_, Texture(b.texture, b.material), verts.data(),
                       static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  // Looking for dead textures walks the whole cache, so it is done once every 120 frames.
  if (++frames_ % 120 == 0) Purge();
}

}  // namespace eng
