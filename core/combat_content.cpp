/*
 * Registers the builders that assemble status-effect visuals and projectiles out of components. A
 * builder gets an empty root and the template parameters, adds sprites, animators and the
 * behaviour component, and wires the references that component needs. Projectile builders first go
 * through BaseShot, which settles the shooter's side and adds the shared body, sprite and trail;
 * the Shot it returns carries side, radius and target layer to the damage parts. Speeds, damage
 * and lifetimes are set here, while launch data such as a direction or a target comes later from
 * whoever fires.
 */
#include "core/combat_content.h"

#include <string>

#include "core/baby_face_effect.h"
#include "core/bleeding_effect.h"
#include "core/bullet.h"
#include "core/bullet_damageable.h"
#include "core/burning_effect.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/life_shot_effect.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "core/whitesnake_buff.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace {

// A visual whose own animator plays it: "Effects/<name>" with frames "Sprites/Effects/<name>_i",
// drawn at a size and a height above its object's position.
struct Look {
  const char* name;
  eng::Vec2 size;
  float lift;
};

void RegisterAnimated(const Look& look, int order) {
  std::string name = look.name;
  // The lambda captures the name and the look by value, because the builder can run long after the
  // caller's table of looks is gone.
  RegisterTemplate("Effects/" + name, [name, look, order](eng::Object& root, const TemplateParams&) {
    eng::Object* host = &root;
    // A lifted look needs a child to carry the offset, and the animator goes on that same child,
    // next to the sprite it plays. With no lift both sit on the root.
    if (look.lift != 0.f) {
      host = AddChild(root, "Sprite");
      host->transform().SetLocalPosition(eng::Vec3(0.f, look.lift, 0.f));
    }
    AddLook(*host, "Sprites/Effects/" + name + "_0", look.size, order);
    host->Add<eng::Animator>("Effects/" + name);
  });
}

template <class Buff>
void RegisterStackVisual(const std::string& name, int stacks) {
  RegisterTemplate("Effects/" + name, [name, stacks](eng::Object& root, const TemplateParams&) {
    auto* b = root.Add<Buff>();
    eng::Object* icon = AddChild(root, "Icon");  // over the fighter's head
    icon->transform().SetLocalPosition(eng::Vec3(0.f, 1.4f, 0.f));
    b->spriteRenderer = AddLook(*icon, "", eng::Vec2(0.6f), 26);
    // The stack count is used directly as the index. For BleedingStack with 4 stacks the list has
    // 5 entries, and entries 1 to 4 take the sprites ending in _1 to _4.
    b->buffSprites.resize(static_cast<size_t>(stacks) + 1);  // index 0 is never shown
    for (int i = 1; i <= stacks; ++i)
      b->buffSprites[static_cast<size_t>(i)] =
          eng::LoadSprite("Sprites/Effects/" + name + "_" + std::to_string(i));
  });
}

void RegisterEffectVisuals() {
  const Look looks[] = {
      {"Burning", {1.1f, 1.5f}, 0.f},      {"StunMarker", {0.8f, 0.4f}, 1.3f}, {"Freeze", {1.4f, 2.3f}, 0.f},
      {"BubbleBarrier", {2.f, 2.4f}, 0.f}, {"BleedBurst", {1.5f, 1.5f}, 0.f},  {"OilIgnite", {2.f, 2.f}, 0.f},
      {"WaveHit", {1.f, 1.f}, 0.f},
  };
  for (const Look& l : looks) RegisterAnimated(l, 24);

  RegisterTemplate("Effects/Haze", [](eng::Object& root, const TemplateParams&) {
    auto* anim = root.Add<HazeFXAnim>();
    for (int i = 0; i < 3; ++i) {
      eng::Object* puff = AddChild(root, "Puff" + std::to_string(i));
      // Alpha 0 keeps a puff invisible until something changes its colour.
      AddLook(*puff, "Sprites/Effects/HazePuff_0", eng::Vec2(0.7f), 24)->SetColor(eng::Color(1, 1, 1, 0));
      // HazeFXAnim::AnimFire picks a puff by its index in this list, so the order of adding gives
      // events 0, 1 and 2 their puffs.
      anim->animator.push_back(puff->Add<eng::Animator>("Effects/HazePuff"));
    }
    root.Add<eng::Animator>("Effects/Haze");
  });

  RegisterStackVisual<BleedingBuff>("BleedingStack", 4);
  RegisterStackVisual<OilBuff>("OilStack", 5);

  // The lock ring over the player, with a bar under it whose width is the time left.
  RegisterTemplate("Effects/WhitesnakeRing", [](eng::Object& root, const TemplateParams&) {
    auto* ring = root.Add<WhitesnakeBuff>();
    eng::Object* r = AddChild(root, "Ring");
    r->transform().SetLocalPosition(eng::Vec3(0, 1.6f, 0));
    AddLook(*r, "Sprites/Effects/WhitesnakeRing", eng::Vec2(0.8f), 27);
    eng::Object* fill = AddChild(*r, "Fill");
    // The offset is relative to the ring, not the root: 1.6 - 0.6 puts the bar 1.0 above the
    // object's position.
    fill->transform().SetLocalPosition(eng::Vec3(0, -0.6f, 0));
    AddLook(*fill, "Sprites/Effects/WhitesnakeFill", eng::Vec2(1.2f, 0.15f), 28);
    ring->fill = fill;
    ring->anim = root.Add<eng::Animator>("Effects/WhitesnakeRing");
    ring->se = eng::AudioClip::Load("Audio/Placeholder/blip");
  });

  // Darkness with a lit hole around the fighter.
  RegisterTemplate("Effects/BabyFace", [](eng::Object& root, const TemplateParams&) {
    auto* buff = root.Add<BabyFaceBuff>();
    eng::Object* circle = AddChild(root, "GradientCircle");
    // The look itself is 1 by 1, so this scale alone sets how far the darkness reaches.
    circle->transform().SetLocalScale(eng::Vec3(60.f));
    auto* gc = circle->Add<GradientCircle>();
    gc->spriteRenderer = AddLook(*circle, "", {1.f, 1.f}, 90);
    buff->gradientCircle = circle;
  });

  // A pooled afterimage of Life shot.
  RegisterTemplate("Effects/LifeShot", [](eng::Object& root, const TemplateParams&) {
    auto* shot = root.Add<GiornoLifeShot>();
    eng::Object* ghost = AddChild(root, "Ghost");
    shot->ghost = AddLook(*ghost, "", {1.f, 1.f}, 23);
    shot->ghost->SetColor(eng::Color(0.6f, 0.9f, 1.f, 0.6f));
  });
}

// ---- projectiles ----

// What a projectile template shares: tag, side, sprite, lifetime, a kinematic body, a trigger
// circle that can be scanned, a trail. params: "side" is the shooter's side ("Player2" for an
// enemy's shot, the default; "Player1" for the player's); the shot hits the other side.
struct Shot {
  eng::Object& root;
  Side shooter;
  float radius;
  int hitsLayer;
};

// Builds the parts shared by the projectiles and returns what the damage parts need. An unknown
// side is reported once per root name and then treated as "Player2", since only an exact "Player1"
// selects the player.
Shot BaseShot(eng::Object& root, const TemplateParams& params, const std::string& sprite, float radius,
              eng::Color trail) {
  // Only the two fighting sides are known; anything else keeps the enemy's side.
  const std::string side = params.String("side", "Player2");
  if (side != "Player1" && side != "Player2")
    eng::Log::WarningOnce("shot side|" + root.name(),
                          root.name() + ": parameter \"side\" should be \"Player1\" or \"Player2\", not \"" +
                              side + "\"; the default is kept");
  const Side shooter = side == "Player1" ? Side::Player : Side::Enemy;
  AddShotBody(root, shooter, "Sprites/Effects/Bullet" + sprite + "_0", radius);
  root.Add<eng::Animator>("Effects/Bullet" + sprite);
  auto* tr = root.Add<eng::TrailRenderer>();
  tr->SetTime(0.25f);
  // The streak starts at 1.5 times the radius and tapers to nothing: a radius of 0.25 starts 0.375
  // wide. Its colour keeps its hue and fades to alpha 0.
  tr->SetWidths(radius * 1.5f, 0.f);
  tr->SetColors(trail, eng::Color(trail.r, trail.g, trail.b, 0.f));
  // TrailClear looks the trail up on its own object, so the trail has to be added before it.
  root.Add<TrailClear>();
  // The target layer belongs to the side opposite the shooter, so a player's shot gets the enemy
  // side's layer.
  return {root, shooter, radius, SideLayer(OtherSide(shooter))};
}

// The damager takes its side and radius from the Shot, so its scan matches the trigger circle
// BaseShot made.
Damager* AddDamager(const Shot& s, int damage) {
  Damager* d = AddShotDamager(s.root, s.shooter, s.radius);
  d->damage = damage;
  return d;
}

void RegisterProjectiles() {
  RegisterTemplate("Bullets/Straight", [](eng::Object& root, const TemplateParams& params) {
    Shot s = BaseShot(root, params, "Straight", 0.25f, eng::Color(1.f, 0.9f, 0.4f, 0.8f));
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 14.f;
    b->rotation = true;
    b->bulletAudio = eng::AudioClip::Load("Audio/Placeholder/shot");
    AddDamager(s, 10);
    root.Add<BulletHit>();
  });

  // Falls as it flies; shatters when it hits and can be shot down.
  RegisterTemplate("Bullets/IceShard", [](eng::Object& root, const TemplateParams& params) {
    Shot s = BaseShot(root, params, "IceShard", 0.3f, eng::Color(0.6f, 0.9f, 1.f, 0.8f));
    auto* b = root.Add<BulletVelocity>();
    b->dur = 4.f;
    b->Speed = 10.f;
    // This fall is applied per physics step, not per second, so changing the step length changes
    // the curve of the flight.
    b->ay = -0.4f;
    b->bulletAudio = eng::AudioClip::Load("Audio/Placeholder/shot");
    AddDamager(s, 12);
    root.Add<BulletDamageableIceBroken>();
  });

  RegisterTemplate("Bullets/Homing", [](eng::Object& root, const TemplateParams& params) {
    Shot s = BaseShot(root, params, "Homing", 0.3f, eng::Color(0.9f, 0.4f, 1.f, 0.8f));
    auto* b = root.Add<BulletLinearTowards>();
    b->dur = 4.f;
    // The projectile keeps its damager because Init also receives a damage value. Speed and target
    // stay at 0 and empty here, so the shot needs Init before it can home in on anything.
    b->damager = AddDamager(s, 8);
    root.Add<BulletHitDeath2>();
  });

  RegisterTemplate("Bullets/Wave", [](eng::Object& root, const TemplateParams& params) {
    Shot s = BaseShot(root, params, "Wave", 0.3f, eng::Color(0.4f, 1.f, 0.6f, 0.8f));
    auto* b = root.Add<BulletWave>();
    b->dur = 4.f;
    // The shot swings 1.2 above and below its launch height, which it gets through Init.
    b->amplitude = 1.2f;
    b->frequency = 1.5f;
    b->speed = 6.f;
    AddDamager(s, 8);
    auto* hit = root.Add<BulletHitEffect>();
    // RegisterCombatContent registers the visuals before the projectiles, so this name is already
    // known when the lookup runs.
    hit->hitEffect = eng::Templates::Find("Effects/WaveHit");
    hit->audioClip = eng::AudioClip::Load("Audio/Placeholder/hit");
  });

  // A slow field that pushes bodies away along its facing and hits every half second.
  RegisterTemplate("Bullets/Force", [](eng::Object& root, const TemplateParams& params) {
    Shot s = BaseShot(root, params, "Force", 1.2f, eng::Color(1.f, 1.f, 1.f, 0.3f));
    auto* fx = root.Add<eng::AreaEffector>(0.f, 60.f);
    // The mask wants a bit, not a layer number: layer 3 would give 8. With only that bit set, the
    // push reaches just the side the shot is meant to hit.
    fx->SetColliderMask(1u << s.hitsLayer);
    auto* b = root.Add<BulletForce>();
    b->dur = 3.f;
    b->areaEffector = fx;
    // This field has neither a Damager nor a BulletHit, so a hit does not end it and it lasts its
    // 3 s. At 4 damage every 0.5 s, a target inside for the whole time takes roughly 24.
    auto* dot = root.Add<DamagerTriggerDot>();
    dot->layer = s.hitsLayer;
    dot->damage = 4;
    dot->clearCD = 0.5f;
  });
}

}  // namespace

void RegisterCombatContent() {
  RegisterEffectVisuals();
  RegisterProjectiles();
}
