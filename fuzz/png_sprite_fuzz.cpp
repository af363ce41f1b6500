// Sprite image files: only PNG within the size limit may decode, and never past it.
#include "engine/render/png_image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Scratch();
  std::string error;
  eng::TexturePtr tex = eng::DecodePng(data, size, error);
  if (tex && (tex->width() > eng::kMaxImageSide || tex->height() > eng::kMaxImageSide)) __builtin_trap();
  return 0;
}
