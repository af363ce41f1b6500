/*
 * Passes menu sounds on to the sound manager, reports missing scene content and keeps the pooled
 * list rows. Sounds are dropped when there is no manager. A refill calls DeactivateAll, then takes
 * FirstInactive for each entry and AddOne when that gives null. The caller must activate each row
 * before asking for the next, or it gets the same row again.
 */
#include "shell/menus/menu_common.h"

#include "shell/audio/sound_manager.h"

namespace menu {

void Sound(int id) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemSE(id);
}

void BackSound() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemBack();
}

void Bgm(const eng::AudioClip& clip) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayBgm(clip);
}

eng::Object* FindNamed(const std::string& name, const char* who) {
  eng::Object* o = eng::FindByName(name);
  if (!o)
    eng::Log::Error(std::string(who) + ": the scene has no object named '" + name +
                    "'; what needs it stays disabled");
  return o;
}

void ReportMissing(const char* who, const char* field, const eng::Object* context) {
  eng::Log::WarningOnce(
      std::string(who) + "." + field,
      std::string(who) + ": " + field + " is not set in the scene; what needs it is skipped", context);
}

void RowPool::DeactivateAll() {
  for (const auto& r : rows)
    if (eng::Object* o = r.get()) o->SetActive(false);
}

eng::Object* RowPool::FirstInactive() const {
  for (const auto& r : rows)
    if (eng::Object* o = r.get(); o && !o->IsActiveSelf()) return o;
  return nullptr;
}

eng::Object* RowPool::AddOne() {
  if (!rowTemplate) {
    eng::Log::WarningOnce("RowPool.template", "Menu list: no row template set; the list stays empty");
    return nullptr;
  }
  eng::Object* o = eng::Instantiate(rowTemplate, parent.get());
  if (!o) return nullptr;
  o->SetActive(false);
  // The count is read before the row is appended, so names start at "-0".
  o->SetName(rowTemplate.name() + "-" + std::to_string(rows.size()));
  rows.push_back(o);
  return o;
}

}  // namespace menu
