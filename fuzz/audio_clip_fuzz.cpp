// Audio clip files: the length read from WAV and Ogg headers.
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::Scratch() / "clip.bin";
  fuzz::WriteFile(file, data, size);
  if (auto len = eng::ReadClipLength(file); len && !(*len >= 0.0)) __builtin_trap();
  return 0;
}
