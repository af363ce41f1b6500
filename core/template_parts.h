#pragma once
// The pieces that fighter, boss, shot and stage-object templates are made of, so that every
// template says only what is its own: its sizes, sprites, numbers and sounds.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace eng {
class SpriteRenderer;
class Body;
}  // namespace eng
class Damager;
class SimpleObjectPooler;

// The two fighting sides: the player's ("Player1") and the enemies' ("Player2").
enum class Side { Player, Enemy };
int SideLayer(Side side);
Side OtherSide(Side side);
std::uint32_t SideMask(Side side);

// A child object at a local position.
eng::Object* AddChild(eng::Object& parent, std::string_view name, eng::Vec2 local = {0.f, 0.f});

// A sprite drawn at a world size and sorting order; an empty path leaves the sprite unset.
eng::SpriteRenderer* AddLook(eng::Object& o, std::string_view sprite, eng::Vec2 size, int order);

// A hit area that the owner's clips switch on and off: an inactive child with a damager that hits
// `hits` and credits `owner`.
Damager* AddHitArea(eng::Object& owner, std::string_view name, eng::Vec2 offset, eng::Vec2 size, Side hits);
// Draws a hit area while it is live (the swept area of a player's blow).
void ShowHitArea(Damager& area, std::string_view sprite, eng::Color color, int order);

// A shot's body: tagged "Bullet" for the time stop, on the shooter's side, a look of its diameter,
// a kinematic body without gravity and a trigger circle.
void AddShotBody(eng::Object& root, Side shooter, std::string_view sprite, float radius, int order = 22);
// The damager of a shot, as wide as the shot, hitting the other side.
Damager* AddShotDamager(eng::Object& root, Side shooter, float radius);
// Both, for a shot that hits what it touches.
Damager* AddShot(eng::Object& root, Side shooter, std::string_view sprite, float radius);

// A pool of copies of a template, on a child of its own.
SimpleObjectPooler* AddPool(eng::Object& parent, std::string_view name, const eng::Template& tpl);

// A spawner: a gunner of kind G with its own pool of the shot.
template <class G>
G* AddSpawner(eng::Object& host, const eng::Template& shot, std::string_view poolName) {
  auto* g = host.Add<G>();
  g->objectPooler = AddPool(host, poolName, shot);
  return g;
}

// A set of voices or lines by resource path, in order.
std::vector<eng::AudioClip> LoadClips(std::initializer_list<const char*> paths);

// A playable character's body: name, "Player" tag, the player's side, the look and animator, the
// standing box, a rotation-locked falling body and the mana pool.
struct PlayerBodyLook {
  const char* name;
  const char* sprite;
  const char* controller;
};
void AddPlayerBody(eng::Object& root, const PlayerBodyLook& look);

// The slot a character's spirit hovers in: a child with its look and animator.
struct SpiritLook {
  const char* name;
  eng::Vec2 offset;
  const char* sprite;
  eng::Vec2 size;
  int order;
  const char* controller;
};
eng::Object* AddSpiritSlot(eng::Object& root, const SpiritLook& look);
