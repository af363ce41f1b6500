// Map files: build one into a runtime over a copy of the shipped content, then run a few frames so
// that every placed template reads its parameters and starts.
#include <filesystem>

#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"
#include "shell/data/read_all_text.h"
#include "shell/stage/map_builder.h"

namespace {
// Tables, animators and sprites the placed templates use; copied, since resources never follow a
// link out of the assets folder.
const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    auto r = fuzz::Scratch() / "maps";
    std::filesystem::create_directories(r);
    for (const char* folder : {"Data", "Animators", "Sprites"})
      std::filesystem::copy(
          std::filesystem::path(SB_ASSETS_DIR) / folder, r / folder,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return r;
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(Root() / "Maps" / "Fuzz.json", data, size);
  eng::RuntimeConfig cfg;
  cfg.assetsRoot = Root();
  eng::Runtime rt(cfg);
  eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  eng::Instantiate(MapBuilder::Load("Map/Fuzz"));
  rt.StepFrames(3);
  rt.StepSeconds(0.5f);
  return 0;
}
