// The preferences file as found on disk: open, read every kind of value, change one and save.
#include <string>

#include "engine/prefs/prefs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::Scratch() / "prefs";
  std::filesystem::remove_all(dir);
  fuzz::WriteFile(dir / "prefs.json", data, size);
  eng::PrefsStore store;
  store.Open(dir / "prefs.json");
  for (const char* key : {"OptionsSLBgmVolume", "stageID", "tempClearTime", "characterID", "a"}) {
    (void)store.GetInt(key);
    (void)store.GetFloat(key);
    (void)store.GetString(key);
  }
  // Whatever was read must save again.
  store.SetString("fuzz", std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
  if (!store.Save()) __builtin_trap();
  eng::PrefsStore again;
  again.Open(dir / "prefs.json");
  if (!again.HasKey("fuzz")) __builtin_trap();
  return 0;
}
