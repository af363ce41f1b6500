// Resource paths as tables and maps may give them: resolved against the shipped assets folder.
// A path may only ever resolve to a file inside it.
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Runtime* rt = [] {
    (void)fuzz::Scratch();
    return new eng::Runtime(eng::RuntimeConfig{});
  }();
  std::string path(reinterpret_cast<const char*>(data), size);
  auto file = eng::Resources::Resolve(path, {".json", ".ogg", ".wav", ".png", ""}, true);
  if (file) {
    auto real = std::filesystem::canonical(*file);
    auto base = std::filesystem::canonical(rt->assetsRoot());
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (b != base.end()) __builtin_trap();  // escaped the assets folder
  }
  (void)eng::Resources::Exists(path, {".json"});
  (void)eng::Resources::LoadTemplate(path);
  return 0;
}
