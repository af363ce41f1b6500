#pragma once
// Small pieces every menu screen shares: the menu sounds, looking up named scene objects with a
// clear error when content is missing, and the pooled row lists of the screens.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace menu {

// Menu sound 0 confirms, 2 selects; the back sound is its own.
void Sound(int id);
void BackSound();
void Bgm(const eng::AudioClip& clip);

// The object of that name in the scene, or null with an error naming the screen that needs it.
eng::Object* FindNamed(const std::string& name, const char* who);
// A field the scene should have set: null is reported once per screen and field.
void ReportMissing(const char* who, const char* field, const eng::Object* context);

// Entry i of a per-id list the scene fills (voices, sprites): null, with an error, when the scene
// gave fewer entries than the id needs.
template <class T>
const T* EntryOf(const std::vector<T>& list, int i, const char* who, const char* what) {
  if (i >= 0 && i < static_cast<int>(list.size())) return &list[static_cast<size_t>(i)];
  eng::Log::Error(std::string(who) + ": " + what + " has " + std::to_string(list.size()) +
                  " entries, none for " + std::to_string(i) + "; skipped");
  return nullptr;
}

// Rows made from a template under a parent, reused across refills.
struct RowPool {
  eng::Template rowTemplate;
  eng::Ref<eng::Object> parent;
  std::vector<eng::Ref<eng::Object>> rows;

  // Deactivates every row: the start of a refill.
  void DeactivateAll();
  // The first inactive row in list order, or null.
  eng::Object* FirstInactive() const;
  // A new row: the template made inactive under the parent, named "<template>-<count>", appended.
  eng::Object* AddOne();
};

}  // namespace menu
