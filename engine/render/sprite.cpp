/*
 * Turns resource paths into sprites and keeps one result per requested path. A request passes
 * through the free functions to RenderSystem's map and, on a miss, to SpriteLibrary, which decodes
 * the PNG, applies optional JSON settings and builds the sprite. If the image is absent or
 * refused, a labelled shape is drawn instead, its colour and outline derived from a hash of the
 * name, so the same name gives the same shape and colour on each run.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/png_image.h"
#include "engine/render/render_system.h"
#include "engine/render/text_raster.h"
#include "engine/resources/json_read.h"
#include "engine/resources/resources.h"

namespace eng {

// Refusing a null texture here is what lets uvMin and uvMax dereference texture_ without a check.
// A zero, negative or NaN scale falls back to the default, so size() never divides by zero.
SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Warning("Sprite::Create without a texture");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->ppu_ = pixelsPerUnit > 0.f ? pixelsPerUnit : kDefaultPixelsPerUnit;
  s->name_ = s->texture_->name();
  return s;
}

// The rect already has its origin at the bottom left, so no vertical flip is needed. A rect
// starting at x = 16 in a 64 pixel wide texture gives u = 0.25.
Vec2 Sprite::uvMin() const {
  return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}
Vec2 Sprite::uvMax() const {
  return {rect_.xMax() / static_cast<float>(texture_->width()),
          rect_.yMax() / static_cast<float>(texture_->height())};
}

namespace {
uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  // The cast to unsigned char keeps bytes above 127 from being sign-extended, which would make the
  // hash depend on the platform's char type.
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

Color Hsv(float h, float s, float v) {
  float c = v * s, x = c * (1.f - std::fabs(std::fmod(h / 60.f, 2.f) - 1.f)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  return {r + m, g + m, b + m, 1.f};
}

// Over-composites src onto dst at (ox, oy), both bottom-up.
void Stamp(Texture2D& dst, const Texture2D& src, int ox, int oy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      Color s = src.GetPixel(x, y);
      if (s.a <= 0.f) continue;
      int tx = ox + x, ty = oy + y;
      // Clipping per pixel lets the caller pass negative offsets, as happens when a label is wider
      // than its sprite.
      if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
      Color d = dst.GetPixel(tx, ty);
      // Colours here are not premultiplied, so the weighted sum is divided by the resulting alpha.
      // Half-opaque white over half-opaque black gives alpha 0.75 and a grey of 0.5 / 0.75 = 0.67.
      float a = s.a + d.a * (1.f - s.a);
      auto mix = [&](float sc, float dc) { return a > 0.f ? (sc * s.a + dc * d.a * (1.f - s.a)) / a : 0.f; };
      dst.SetPixel(tx, ty, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a});
    }
}

}  // namespace

SpritePtr MakePlaceholderSprite(std::string_view name) {
  constexpr int kSize = 48;
  uint32_t h = Fnv1a(name);
  Color fill = Hsv(static_cast<float>(h % 360u), 0.55f, 0.85f);
  Color border{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1.f};
  // The shape uses bits from 9 upwards, so it is not simply tied to the hue, which is the whole
  // hash modulo 360.
  int shape = static_cast<int>((h >> 9) % 4u);
  auto tex = std::make_shared<Texture2D>(kSize, kSize);
  tex->SetFilterMode(FilterMode::Bilinear);
  // Pixel centres run from 0 to 47, so the middle is 23.5, and with r also 23.5 the outermost
  // pixels lie exactly on the box's edge (d = 0) and are still drawn.
  const float c = (kSize - 1) * 0.5f, r = kSize * 0.5f - 0.5f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float dx = std::fabs(x - c), dy = std::fabs(y - c);
      float d;  // distance inside the edge, in pixels
      switch (shape) {
        case 1:
          d = r - std::sqrt(dx * dx + dy * dy);
          break;  // circle
        case 2:
          // The factor is about 1 / sqrt(2): it turns the diagonal sum into a perpendicular
          // distance, so the border is as thick as on the other shapes.
          d = (r - (dx + dy)) * 0.7071f;
          break;   // diamond
        case 3: {  // rounded box
          // ex and ey measure how far the pixel lies beyond the centre of the corner arc. In the
          // very corner both are 10, giving 10 - 14.1 = -4.1, so that pixel is left out.
          float q = 10.f, ex = std::max(dx - (r - q), 0.f), ey = std::max(dy - (r - q), 0.f);
          d = std::min(r - std::max(dx, dy), q - std::sqrt(ex * ex + ey * ey));
          break;
        }
        default:
          d = r - std::max(dx, dy);
          break;  // box
      }
      if (d < 0.f) continue;
      tex->SetPixel(x, y, d < 2.5f ? border : fill);
    }

  // The name written on it: the last path segment under its folder's name.
  std::string_view leaf = name, folder;
  if (auto p = leaf.find_last_of('/'); p != std::string_view::npos) {
    folder = leaf.substr(0, p);
    leaf = leaf.substr(p + 1);
    if (auto q = folder.find_last_of('/'); q != std::string_view::npos) folder = folder.substr(q + 1);
    if (folder == "Sprites") folder = {};
  }
  std::string label = folder.empty() ? std::string(leaf) : std::string(folder) + "\n" + std::string(leaf);
  TextStyle st;
  st.richText = false;
  st.alignment = TextAnchor::MiddleCenter;
  st.outlineWidth = 1.f;
  // Tries smaller lettering until the label fits the width. The last size is stamped even if too
  // wide, and Stamp cuts off the overhang. Without a texture, for instance when no font opens, the
  // shape stays unlabelled.
  for (float size : {12.f, 10.f, 8.f, 7.f}) {
    st.fontSize = size;
    TextImage img = RasterizeText(label, st, 1.f);
    if (!img.texture) break;
    if (img.texture->width() <= kSize || size == 7.f) {
      Stamp(*tex, *img.texture, (kSize - img.texture->width()) / 2, (kSize - img.texture->height()) / 2);
      break;
    }
  }
  tex->SetName(std::string(name));
  // 48 pixels at 24 per unit make every placeholder 2 by 2 world units.
  auto s = Sprite::Create(tex, Rect(0, 0, kSize, kSize), {0.5f, 0.5f}, kSize / 2.f);
  s->SetName(std::string(leaf));
  return s;
}

class SpriteLibrary {
 public:
  static SpritePtr Load(std::string_view path) {
    std::string key = path.rfind("Sprites/", 0) == 0 ? std::string(path) : "Sprites/" + std::string(path);
    auto file = Resources::Resolve(key, {".png"}, false);
    std::string leaf = key.substr(key.find_last_of('/') + 1);
    std::string error;
    if (file) {
      if (TexturePtr tex = LoadPngFile(*file, error)) {
        tex->SetFilterMode(FilterMode::Point);  // pixel art
        tex->SetName(leaf);
        Vec2 pivot{0.5f, 0.5f};
        float ppu = kDefaultPixelsPerUnit;
        Vec4 border{0, 0, 0, 0};
        if (auto meta = Resources::Resolve(key, {".json"}, false)) {
          if (auto text = Resources::LoadText(key)) {
            // Exceptions are switched off, so malformed text yields a discarded value that fails
            // is_object() and takes the same warning path as a valid file with another top-level
            // type.
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_object()) {
              const std::string meta = key + ".json";
              // Each setting is checked by itself: a bad one is reported and keeps its default
              // while the others still apply.
              if (auto p = j.find("pivot"); p != j.end()) {
                auto x = p->is_array() && p->size() == 2 ? JsonRead::Float((*p)[0]) : std::nullopt;
                auto y = p->is_array() && p->size() == 2 ? JsonRead::Float((*p)[1]) : std::nullopt;
                if (x && y)
                  pivot = {*x, *y};
                else
                  JsonRead::Reject(meta, "pivot", *p, "[x, y]");
              }
              if (auto p = j.find("pixelsPerUnit"); p != j.end()) {
                if (auto v = JsonRead::Float(*p); v && *v > 0.f)
                  ppu = *v;
                else
                  JsonRead::Reject(meta, "pixelsPerUnit", *p, "a number above 0");
              }
              if (auto p = j.find("border"); p != j.end()) {
                // Each side within the picture, and opposite sides leaving at least nothing between.
                bool ok = p->is_array() && p->size() == 4;
                float v[4] = {0, 0, 0, 0};
                // The loop stops at the first side that is negative or not a number. Opposite
                // sides may meet but not overlap: in a 48 pixel wide picture, left 30 with right
                // 18 passes and right 19 is rejected.
                for (size_t k = 0; ok && k < 4; ++k) {
                  auto f = JsonRead::Float((*p)[k]);
                  ok = f && *f >= 0.f;
                  if (ok) v[k] = *f;
                }
                ok = ok && v[0] + v[2] <= static_cast<float>(tex->width()) &&
                     v[1] + v[3] <= static_cast<float>(tex->height());
                if (ok)
                  border = {v[0], v[1], v[2], v[3]};
                else
                  JsonRead::Reject(meta, "border", *p, "[left, bottom, right, top] inside the picture");
              }
            } else {
              Log::WarningOnce("spritemeta:" + key, "Sprite settings unreadable: '" + key + ".json'");
            }
          }
        }
        auto s = Sprite::Create(
            tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), pivot, ppu);
        s->SetBorder(border);
        s->SetName(leaf);
        return s;
      }
      Log::Error("Sprite image refused: '" + file->string() + "': " + error + "; drawing a placeholder");
    } else {
      Log::WarningOnce("sprite:" + key, "Sprite not found: '" + key + "', drawing a placeholder");
    }
    // Reached both for a missing file and for one that could not be decoded. The flag is set here,
    // so sprites from a direct MakePlaceholderSprite call do not carry it.
    auto s = MakePlaceholderSprite(key);
    s->placeholder_ = true;
    return s;
  }
};

SpritePtr RenderSystem::LoadSprite(std::string_view path) {
  if (path.empty()) return nullptr;
  // The key is the path as given, so "coin" and "Sprites/coin" are separate entries even though
  // both load the same file. Placeholders are stored too, which keeps a missing file from being
  // looked up again on each request.
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  SpritePtr s = SpriteLibrary::Load(path);
  sprites_.emplace(std::string(path), s);
  return s;
}

SpritePtr LoadSprite(std::string_view path) {
  return Runtime::Get().GetService<RenderSystem>().LoadSprite(path);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  return eng::LoadSprite(path);
}

}  // namespace eng
