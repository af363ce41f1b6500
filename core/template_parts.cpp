/*
 * Assembles the objects and components that fighters and shots consist of. AddChild and AddLook
 * are the base: hit areas, pools, player bodies and spirit slots are put together from one or
 * both. Sides are turned into layers and masks here, so a shot's own layer and the layer it hits
 * stay opposite. Most helpers return what they added, for the caller to adjust.
 */
#include "core/template_parts.h"

#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/player_mp.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

int SideLayer(Side side) {
  return eng::Layers::NameToLayer(side == Side::Player ? "Player1" : "Player2");
}

Side OtherSide(Side side) {
  return side == Side::Player ? Side::Enemy : Side::Player;
}

std::uint32_t SideMask(Side side) {
  // Masks hold one bit per layer, not the layer number: layer 3 becomes 8.
  return 1u << SideLayer(side);
}

eng::Object* AddChild(eng::Object& parent, std::string_view name, eng::Vec2 local) {
  eng::Object* o = eng::CreateObject(std::string(name));
  o->SetParent(&parent, false);
  // Set after the parenting, so that the offset counts from the parent.
  o->transform().SetLocalPosition(eng::Vec3(local, 0.f));
  return o;
}

eng::SpriteRenderer* AddLook(eng::Object& o, std::string_view sprite, eng::Vec2 size, int order) {
  auto* sr = o.Add<eng::SpriteRenderer>();
  if (!sprite.empty()) sr->SetSprite(sprite);
  sr->SetSize(size);
  sr->SetSortingOrder(order);
  return sr;
}

Damager* AddHitArea(eng::Object& owner, std::string_view name, eng::Vec2 offset, eng::Vec2 size, Side hits) {
  eng::Object* box = AddChild(owner, name, offset);
  // Switched off before the damager is attached, so the area is not live while its size, layers
  // and attacker are still unset.
  box->SetActive(false);
  auto* d = box->Add<Damager>();
  d->size = size;
  d->Layers = SideMask(hits);
  d->attacker = &owner;
  return d;
}

void ShowHitArea(Damager& area, std::string_view sprite, eng::Color color, int order) {
  // Takes the area's size as it is now; a size changed later does not reach the sprite.
  AddLook(area.object(), sprite, area.size, order)->SetColor(color);
}

void AddShotBody(eng::Object& root, Side shooter, std::string_view sprite, float radius, int order) {
  root.SetTag("Bullet");
  root.SetLayer(SideLayer(shooter));
  // Both sides are the diameter: radius 0.5 gives a 1 by 1 look.
  AddLook(root, sprite, eng::Vec2(radius * 2.f), order);
  auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
  body->SetGravityScale(0.f);
  root.Add<eng::CircleCollider>(radius)->SetTrigger(true);
}

Damager* AddShotDamager(eng::Object& root, Side shooter, float radius) {
  auto* d = root.Add<Damager>();
  d->size = eng::Vec2(radius * 2.f);
  // The mask is the side opposite to the layer AddShotBody sets. Unlike in AddHitArea, the
  // attacker is left for the caller to fill in.
  d->Layers = SideMask(OtherSide(shooter));
  return d;
}

Damager* AddShot(eng::Object& root, Side shooter, std::string_view sprite, float radius) {
  AddShotBody(root, shooter, sprite, radius);
  return AddShotDamager(root, shooter, radius);
}

SimpleObjectPooler* AddPool(eng::Object& parent, std::string_view name, const eng::Template& tpl) {
  auto* p = AddChild(parent, name)->Add<SimpleObjectPooler>();
  p->GameObjectToPool = tpl;
  return p;
}

std::vector<eng::AudioClip> LoadClips(std::initializer_list<const char*> paths) {
  std::vector<eng::AudioClip> out;
  for (const char* p : paths) out.push_back(eng::AudioClip::Load(p));
  return out;
}

void AddPlayerBody(eng::Object& root, const PlayerBodyLook& look) {
  root.SetName(look.name);
  root.SetTag("Player");
  root.SetLayer(SideLayer(Side::Player));
  AddLook(root, look.sprite, {1.5f, 2.25f}, 5);
  root.Add<eng::Animator>(look.controller);
  // Narrower than the 1.5 by 2.25 look, so the sprite overhangs the box by 0.25 on the left and
  // right.
  root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
  auto* body = root.Add<eng::Body>();
  // Keeps collisions from tipping the standing box over.
  body->SetFreezeRotation(true);
  body->SetGravityScale(5.f);
  root.Add<PlayerMP>();
}

eng::Object* AddSpiritSlot(eng::Object& root, const SpiritLook& look) {
  eng::Object* spirit = AddChild(root, look.name, look.offset);
  AddLook(*spirit, look.sprite, look.size, look.order);
  spirit->Add<eng::Animator>(look.controller);
  return spirit;
}
