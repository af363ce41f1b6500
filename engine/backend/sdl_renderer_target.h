#pragma once
// Draws frames with an SDL_Renderer (the window's GPU renderer where there is one).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_target.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class SdlRendererTarget : public RenderTarget {
 public:
  explicit SdlRendererTarget(SDL_Renderer* renderer);
  ~SdlRendererTarget() override;
  int width() const override;
  int height() const override;
  void Draw(const DrawList& list) override;

 private:
  struct Entry {
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    int width = 0, height = 0;
    SDL_Texture* variants[3] = {nullptr, nullptr, nullptr};  // by MaterialKind
  };
  SDL_Texture* Texture(const TexturePtr& tex, MaterialKind material);
  void Upload(SDL_Texture* t, const Texture2D& tex, MaterialKind material);
  void Release(Entry& e);
  void Purge();
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> textures_;
  // One batch at a time in SDL's form; kept between frames for their capacity.
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<Color32> upload_;  // pixels on their way to SDL, kept for their capacity
  int frames_ = 0;
};

}  // namespace eng
