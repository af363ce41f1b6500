/*
 * Maps a character id to its kit row and from there to the registered object template. All lookups
 * go through Find, so an id out of range ends as null, false or an empty template.
 */
#include "characters/player_kits.h"

#include <string>

#include "engine/core/log.h"

namespace {
// Find uses the id as the index, so row n must hold id n, and kCount must grow with the table.
constexpr std::array<PlayerKit, PlayerKits::kCount> kKits{{
    {0, "Jotaro", "Player/Jot"},
    {1, "Kakyoin", "Player/Kak"},
    {2, "Polnareff", "Player/Pol"},
    {3, "Avdol", "Player/Avdol"},
    {4, "Dio", "Player/Dio"},
    {5, "Tanjirou", "Player/Tanjirou"},
    {6, "Jolyne", "Player/Jln"},
    {7, "Joestar", "Player/Jos"},
    {8, "Diego", "Player/Diego"},
    {9, "Giorno", "Player/Grn"},
    {10, "GyroZeppeli", "Player/GyroZeppeli"},
    {11, "Jonathan", "Player/Jnt"},
    {12, "Josuke", "Player/Jsk"},
    {13, "Caesar", "Player/Caesar"},
}};
}  // namespace

const std::array<PlayerKit, PlayerKits::kCount>& PlayerKits::All() {
  return kKits;
}

const PlayerKit* PlayerKits::Find(int id) {
  if (id < 0 || id >= kCount) return nullptr;
  return &kKits[static_cast<size_t>(id)];
}

bool PlayerKits::IsBuilt(int id) {
  const PlayerKit* kit = Find(id);
  return kit && eng::Templates::Has(kit->templatePath);
}

eng::Template PlayerKits::LoadTemplate(int id) {
  const PlayerKit* kit = Find(id);
  if (!kit) return {};
  if (eng::Templates::Has(kit->templatePath)) return eng::Templates::Find(kit->templatePath);
  // Every kit registers its template; a missing one is a build fault, not a reason to play someone else.
  const std::string path(kit->templatePath);
  // The caller gets an empty template after this message and has to handle it.
  eng::Log::Error("Character template '" + path + "' is not registered.");
  return {};
}
