// The game's data tables: the same text read as each of the nine table kinds.
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "shell/data/read_all_text.h"

// The tables are parsed straight from memory, so nothing is written to disk; Scratch is called
// only because its first use also quiets the log.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Scratch();
  // The view carries its own length, as the input has no terminating zero and may contain zero
  // bytes.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ReadAllText::ParseTable<AllStageInfo>("Data/AllStageInfo", text);
  (void)ReadAllText::ParseTable<AllCharStats>("Data/AllCharStats", text);
  (void)ReadAllText::ParseTable<AllCharSkill>("Data/AllCharSkill", text);
  (void)ReadAllText::ParseTable<AllCharSlot>("Data/AllCharSlot", text);
  (void)ReadAllText::ParseTable<AllRogueUpgrade>("Data/AllRogueUpgrade", text);
  (void)ReadAllText::ParseTable<AllEnemiesStats>("Data/AllEnemiesStats", text);
  (void)ReadAllText::ParseTable<AllVehicleData>("Data/AllVehicleData", text);
  (void)ReadAllText::ParseTable<AllCollectData>("Data/AllCollectData", text);
  return 0;
}
