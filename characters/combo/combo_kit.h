#pragma once
// What the three spirit-less fighters share: a three-step ground combo whose step is kept by the
// animator's attack and idle states, and the small voice and search-box helpers their skills use.
#include "characters/player_control.h"

namespace combo {

// The step after `combo`: 0, 1, 2 and round again.
inline int Next(int combo) {
  return combo + 1 > 2 ? 0 : combo + 1;
}

// Walking speed while an attack plays.
constexpr int kAttackWalkSpeed = 3;

// One fixed clip of a voice set, with or without the voice cooldown; a missing one is skipped.
void PlayClip(const PlayerControl::Clips& clips, size_t index, bool withCooldown);

// A point given in the fighter's own frame (mirrored with its facing), in the world.
eng::Vec2 LocalToWorld(const eng::Component& c, eng::Vec2 local);

// The enemy in a box around a point of the fighter's own frame that is closest to the fighter.
eng::Object* NearestInBox(const PlayerControl& pc, eng::Vec2 localCenter, eng::Vec2 size);

// A character table row, or plain stats with one warning when the table lacks it.
void ApplyRow(PlayerControl& pc, int id, const char* who);

}  // namespace combo
