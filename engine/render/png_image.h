#pragma once
// PNG images decoded into textures. Only PNG is accepted: the signature is checked before any
// decoder sees the bytes, and the size in the header before any pixel memory is taken.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace eng {

// Sprites are far smaller; anything past this is a broken or hostile file.
constexpr int kMaxImageSide = 4096;
constexpr size_t kMaxImageFileBytes = size_t(64) << 20;

// Null, with the reason in error, when the bytes are not a PNG within the limits or do not decode.
// Rows come out bottom-up, as textures keep them.
TexturePtr DecodePng(const uint8_t* data, size_t size, std::string& error);
TexturePtr LoadPngFile(const std::filesystem::path& file, std::string& error);

}  // namespace eng
