/*
 * The fighters' shared helpers; those that depend on a clip, the sound manager or a table row
 * check for it first, so callers need not.
 */
#include "characters/combo/combo_kit.h"

#include <string>

#include "core/overlap_area.h"
#include "engine/core/log.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/records.h"

namespace combo {

void PlayClip(const PlayerControl::Clips& clips, size_t index, bool withCooldown) {
  if (index >= clips.size() || !clips[index]) return;
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  if (withCooldown)
    sm->PlayPlayerAudioCD(clips[index]);
  else
    sm->PlayPlayerAudio(clips[index]);
}

eng::Vec2 LocalToWorld(const eng::Component& c, eng::Vec2 local) {
  eng::Vec3 p = c.transform().TransformPoint(eng::Vec3(local, 0.f));
  return {p.x, p.y};
}

eng::Object* NearestInBox(const PlayerControl& pc, eng::Vec2 localCenter, eng::Vec2 size) {
  // Only the centre is converted to world space; the size goes in as given, and nearness is
  // measured from the fighter, not from the box centre.
  return Physics2DBox::Detect(LocalToWorld(pc, localCenter), size, pc.Position2D());
}

void ApplyRow(PlayerControl& pc, int id, const char* who) {
  // The id is used directly as the row index, so id 13 needs a table of at least 14 rows.
  if (pc.allCharStats && static_cast<int>(pc.allCharStats->charStats.size()) > id) {
    const CharStats& row = pc.allCharStats->charStats[static_cast<size_t>(id)];
    pc.SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
    return;
  }
  const std::string name(who);
  eng::Log::WarningOnce(name + ".noRow", name + ": the character table has no row " + std::to_string(id) +
                                             "; using plain stats");
  // Same order as the row above: health 400, mana regeneration 5, skill cost 50, move speed 10.
  pc.SwitchUpgradeBasic(400, 5, 50, 10);
}

}  // namespace combo
