/*
 * Turns PNG bytes into a bottom-up RGBA texture. The file loader reads a bounded number of bytes
 * and hands them to the decoder, which checks signature, header chunk, file size and dimensions
 * before SDL_image sees the data. A failed step fills the error text and returns null, so callers
 * test the pointer first.
 */
#include "engine/render/png_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

TexturePtr DecodePng(const uint8_t* data, size_t size, std::string& error) {
  // Signature, then the IHDR chunk: length 13, type, width, height.
  if (size < 33 || std::memcmp(data, kSignature, 8) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    error = "PNG file without a header chunk";
    return nullptr;
  }
  if (size > kMaxImageFileBytes) {
    error = "file larger than " + std::to_string(kMaxImageFileBytes >> 20) + " MB";
    return nullptr;
  }
  const uint32_t w = BigEndian32(data + 16), h = BigEndian32(data + 20);
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) {
    error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
            std::to_string(kMaxImageSide) + " a side is loaded";
    return nullptr;
  }
  // The size cast cannot overflow an int, since the size is at most 64 MiB by now.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close rw, on failure too, so it is not freed here.
  SDL_Surface* raw = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!raw) {
    error = std::string("undecodable PNG: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* s = nullptr;
  // The limits were tested on the header's numbers, so a decoded surface of another size is
  // refused.
  if (raw->w == static_cast<int>(w) && raw->h == static_cast<int>(h))
    s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    error = "PNG could not be converted to RGBA";
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(s->w, s->h);
  // SDL rows run top to bottom and texture rows bottom to top: with height 4, surface row 0 goes
  // to texture row 3.
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, which may be larger than 4 bytes times the width.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      tex->SetPixel32(x, s->h - 1 - y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
  }
  SDL_FreeSurface(s);
  return tex;
}

TexturePtr LoadPngFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "unreadable: " + ec.message();
    return nullptr;
  }
  // Enough for the signature and header when the file is too large: the limit is reported from there.
  std::vector<uint8_t> data(std::min<uintmax_t>(bytes, kMaxImageFileBytes + 1));
  std::ifstream in(file, std::ios::binary);
  // A file that shrank since its size was taken gives a short read and fails here. An empty file
  // passes and is refused by DecodePng's size test.
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
    error = "unreadable";
    return nullptr;
  }
  return DecodePng(data.data(), data.size(), error);
}

}  // namespace eng
