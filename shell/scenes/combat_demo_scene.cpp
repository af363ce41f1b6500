/*
 * Sets up an arena in code and keeps a hero and a slime fighting in it, with the keyboard able to
 * take over the hero. Build makes both fighters inactive, arms them, wakes them, and hands them to
 * a pilot component and a director. The pilot steers the hero every frame, while the slime acts
 * through the AI core's hooks. Blows land through a hitbox child object that is opened and closed
 * by methods bound by name. The director watches for a death, shows the verdict and schedules
 * Restart, which resets the same two objects in place, so state added to a fighter must be cleared
 * there too.
 */
#include "shell/scenes/combat_demo_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ai.h"
#include "core/damager.h"
#include "core/unit.h"
#include "engine/anim/animator.h"
#include "engine/core/state_hash.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/stage/camera_controller.h"

namespace {
namespace ui = eng::ui;
using eng::Color;
using eng::Vec2;
using eng::Vec3;

// The floor, its tiles, the hills and the fighters' starting height are all derived from this
// value.
constexpr float kGroundTop = -4.f;
constexpr float kFighterY = kGroundTop + 1.f;  // fighters are two units tall, pivot in the middle
constexpr float kWallX = 11.f;                 // inner faces of the side walls
// Limits the centre of the hero's body. Its collider is one unit wide, so at 10 its edge is at
// 10.5, half a unit short of the wall face.
constexpr float kWalkLimit = 10.f;
constexpr float kReach = 2.4f;  // distance at which either side swings
constexpr const char* kController = "Fighters/Dummy";

// ---- generated art: the floor tiles and the swept area of a swing ----

uint32_t Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so overflow here is intended. Equal coordinates and
  // seed give the same number, which keeps the generated art the same from run to run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Scales colour but not alpha. A factor above 1 is not clamped here; the brightest turf reaches
// about 1.15, which takes its green from 0.66 to about 0.76 and so stays in range.
Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// At 16 pixels per unit the 16-pixel sprite covers exactly one world unit, which is what
// BuildArena's count of 30 columns over a 30-unit floor relies on.
eng::SpritePtr MakeTile(bool grass, int seed) {
  constexpr int kSide = 16;
  const Color soil{0.45f, 0.30f, 0.18f, 1.f};
  const Color turf{0.30f, 0.66f, 0.26f, 1.f};
  auto tex = std::make_shared<eng::Texture2D>(kSide, kSide);
  tex->SetFilterMode(eng::FilterMode::Point);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint32_t h = Hash(x, y, seed);
      float k = 0.85f + 0.15f * static_cast<float>(h % 100u) / 100.f;
      // Hashing with y fixed at 0 gives one edge height per column, between 11 and 13, so the turf
      // is 3 to 5 pixels thick with a ragged lower edge. The shifted seed keeps that edge
      // unrelated to the shading noise.
      int grassLine = kSide - 5 + static_cast<int>(Hash(x, 0, seed + 7) % 3u);
      Color c = grass && y >= grassLine ? Shade(turf, k + (y == kSide - 1 ? 0.15f : 0.f)) : Shade(soil, k);
      if (!grass && h % 23u == 0u) c = Shade(soil, 0.6f);  // pebbles
      tex->SetPixel(x, y, c);
    }
  tex->SetName(grass ? "DemoGrass" : "DemoSoil");
  return eng::Sprite::Create(tex, eng::Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, static_cast<float>(kSide));
}

// A crescent open towards the fighter, brightest at its leading edge.
eng::SpritePtr MakeSlash() {
  constexpr int kW = 32, kH = 24;
  auto tex = std::make_shared<eng::Texture2D>(kW, kH);
  tex->SetFilterMode(eng::FilterMode::Bilinear);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Samples at pixel centres: u runs from 0 to 1 left to right, v from -1 to 1 bottom to top.
      float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH * 2.f - 1.f;
      float outer = u * u + v * v * 0.9f;                      // circle around the left edge
      float inner = (u + 0.35f) * (u + 0.35f) + v * v * 1.6f;  // bite taken out of it
      // Keeps what lies inside the outer curve and outside the bite. At mid-height that is u from
      // about 0.65 to 1; at v = 0.8 the bite has ended, so the horns reach back to the left edge.
      if (outer > 1.f || inner < 1.f) continue;
      // The first factor softens the outer rim, the second fades the horns towards the fighter and
      // is full from u = 2/3 onwards.
      float a = eng::Clamp01((1.f - outer) * 4.f) * eng::Clamp01(u * 1.5f);
      tex->SetPixel(x, y, {1.f, 1.f, 1.f, a});
    }
  tex->SetName("DemoSlash");
  return eng::Sprite::Create(tex, eng::Rect(0, 0, kW, kH), {0.5f, 0.5f}, 16.f);
}

// Far hills: a rolling silhouette, solid below its ridge.
eng::SpritePtr MakeHills() {
  constexpr int kW = 128, kH = 32;
  auto tex = std::make_shared<eng::Texture2D>(kW, kH);
  tex->SetFilterMode(eng::FilterMode::Bilinear);
  for (int x = 0; x < kW; ++x) {
    // One full turn across the width. The sine factors 2 and 5 are whole numbers, so the ridge has
    // the same height at both side edges.
    float t = static_cast<float>(x) / kW * 6.2832f;
    // The two waves add up to at most 0.34 either way, so the ridge stays between 0.21 and 0.89 of
    // the height and is never cut off by the texture.
    float ridge = kH * (0.55f + 0.22f * std::sin(t * 2.f) + 0.12f * std::sin(t * 5.f + 1.3f));
    for (int y = 0; y < kH && y < ridge; ++y)
      tex->SetPixel(x, y,
                    y + 1.5f > ridge ? Color(0.55f, 0.75f, 0.62f, 1.f) : Color(0.42f, 0.63f, 0.55f, 1.f));
  }
  tex->SetName("DemoHills");
  return eng::Sprite::Create(tex, eng::Rect(0, 0, kW, kH), {0.5f, 0.f}, 16.f);
}

// A cloud: three overlapping soft discs.
eng::SpritePtr MakeCloud() {
  constexpr int kW = 48, kH = 20;
  // Each row is centre x, centre y and radius, in pixels.
  const float discs[3][3] = {{14, 8, 7}, {25, 10, 9}, {36, 8, 7}};
  auto tex = std::make_shared<eng::Texture2D>(kW, kH);
  tex->SetFilterMode(eng::FilterMode::Bilinear);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float a = 0.f;
      for (const auto& d : discs) {
        float dx = x + 0.5f - d[0], dy = y + 0.5f - d[1];
        // Alpha is the depth inside the disc clamped to 1, which gives a rim one pixel soft.
        // Taking the maximum instead of a sum keeps the overlaps from showing as brighter patches.
        a = std::max(a, eng::Clamp01(d[2] - std::sqrt(dx * dx + dy * dy)));
      }
      if (a > 0.f) tex->SetPixel(x, y, {1.f, 1.f, 1.f, a * 0.9f});
    }
  tex->SetName("DemoCloud");
  return eng::Sprite::Create(tex, eng::Rect(0, 0, kW, kH), {0.5f, 0.5f}, 16.f);
}

// Slides a backdrop piece sideways and wraps it round the view.
class Drift : public eng::Component {
 public:
  float speed = 0.3f;
  void Update() override {
    Vec3 p = transform().position();
    p.x += speed * eng::Time::deltaTime();
    // Subtracting the full span, rather than setting -16, keeps the overshoot so the spacing
    // between clouds holds. The view ends near 12.5 and the widest cloud is 4.5 units, so the jump
    // happens out of sight. Only rightward speeds wrap.
    if (p.x > 16.f) p.x -= 32.f;
    transform().SetPosition(p);
  }
};

// ---- the fighters ----

// A fighter whose hitbox child is switched on and off by its attack animation's events.
template <class Base>
class DemoFighter : public Base {
 public:
  // Empty until Arm has run; the methods that use it check for that.
  eng::Ref<Damager> hitbox;
  int swings = 0;

  // The names given here are how these methods are looked up, so renaming one means changing
  // whatever calls it by name. Base is a template parameter, which is why inherited members need
  // the explicit this->.
  DemoFighter() {
    this->BindMethod("HitboxOn", &DemoFighter::HitboxOn);
    this->BindMethod("HitboxOff", &DemoFighter::HitboxOff);
  }
  void HitboxOn() {
    if (Damager* d = hitbox.get()) d->object().SetActive(true);
  }
  void HitboxOff() {
    if (Damager* d = hitbox.get()) d->object().SetActive(false);
  }

  // Every third swing is a heavy one that sends the target flying.
  void Swing(int damage) {
    ++swings;
    if (Damager* d = hitbox.get()) {
      // The counter has already been raised, so swings 3, 6, 9 are the heavy ones: the hero deals
      // 25, 25, 50 and then repeats. ResetForRound zeroes the count, so a round opens with a light
      // swing.
      if (swings % 3 == 0) {
        d->SetDmgHard(damage * 2);
      } else {
        d->SetDmg(damage);  // keeps the reaction it had: put the light one back
        d->PlayerGetDamageCtrlFalseDur = HurtDur::normal;
      }
    }
    // Damage and reaction are set before the trigger, so they are in place when the animation
    // opens the hitbox.
    this->SetTriggerAttack();
  }

  // Call this while the fighter is still inactive, and once per fighter, since each call creates
  // another child object. The reach is measured from the fighter's centre to the far edge of the
  // box.
  void Arm(const char* targetSide, Vec2 size, float reach, Color tint, const eng::SpritePtr& slashSprite) {
    eng::Object* box = eng::CreateObject(this->object().name() + "Hitbox");
    box->SetActive(false);
    box->SetParent(&this->object(), false);
    // The hero's reach of 2.8 and width of 2.2 put the centre at 1.7, so the box covers 0.6 to 2.8
    // in front of it. That far edge lies beyond kReach, so a swing begun at the limit can still
    // connect.
    box->transform().SetLocalPosition(Vec3(reach - size.x * 0.5f, 0.f, 0.f));
    auto* d = box->Add<Damager>();
    d->size = size;
    // The mask holds the opponent's layer alone, which leaves the owner's own layer out of the
    // search.
    d->Layers = eng::Layers::GetMask({targetSide});
    d->attacker = &this->object();
    d->damagerHitEffect = box->Add<DamagerHitEffectHit>();
    auto* sr = box->Add<eng::SpriteRenderer>();  // shows the swept area while it is live
    sr->SetSprite(slashSprite);
    sr->SetSize(size);
    sr->SetColor(tint);
    // One above the fighters' order of 5, so the slash is drawn over them.
    sr->SetSortingOrder(6);
    hitbox = d;
  }

  // Flag and rotation must change together. Turning the object about the vertical axis also
  // carries the hitbox child to the other side, so the box needs no mirroring of its own.
  void Face(bool right) {
    this->isFacingRight = right;
    this->transform().SetEulerAngles(right ? Vec3(0, 0, 0) : Vec3(0, 180, 0));
  }

  // Polls the animator state, because a clip that is interrupted may not get as far as its closing
  // event.
  void LateUpdate() override {
    // A swing cut short by anything (a hit, the verdict) must not leave its hitbox live.
    if (Damager* d = hitbox.get(); d && d->object().IsActiveSelf())
      if (eng::Animator* a = this->animator.get(); a && !a->IsInState("Attack")) HitboxOff();
    // Placeholder art carries its name as text: keep that readable when the fighter faces left.
    eng::SpriteRenderer* sr = this->spriteRenderer.get();
    // The half turn from Face mirrors the sprite, and flipping it again cancels that. Real artwork
    // is left alone, since it is meant to turn.
    if (sr && sr->sprite() && sr->sprite()->isPlaceholder()) sr->SetFlipX(!this->isFacingRight);
  }

  // Back to a mark with full health, whatever the last round left running.
  void ResetForRound(Vec2 pos, bool faceRight) {
    eng::Object& o = this->object();
    // The object goes down first and comes back up only after flags, position and facing are set,
    // so it does not wake with values from the last round.
    o.SetActive(false);  // ends a knockback flight, flashes and tints; resets the animator
    // Drops delayed calls still waiting, such as the slime's EnemyDeathAnim, which would otherwise
    // fire in the new round.
    this->CancelInvoke();
    this->isKnockbacking = false;
    this->swings = 0;
    this->ReMaterial();
    this->ReColor();
    // The child has an active flag of its own, so switching the parent off does not clear it.
    HitboxOff();
    this->transform().SetPosition(Vec3(pos, 0.f));
    Face(faceRight);
    o.SetActive(true);
    this->InitHP();
  }
};

class DemoHero : public DemoFighter<Unit> {
 public:
  static constexpr int kAttack = 25;

  // moveSpeed is in units per second, as DemoPilot multiplies it by the frame time: at 60 frames
  // per second a step is 0.075 units.
  void Upgrade() override {
    MaximumHP = 120;
    moveSpeed = 4.5f;
  }

  // Swinging, staggered, flying or down: no new orders until back in idle or walking.
  bool Busy() const {
    eng::Animator* a = animator.get();
    // A missing animator counts as busy, so the pilot gives no orders to a hero whose state cannot
    // be read.
    if (!IsAlive() || isKnockbacking || !a) return true;
    return !a->IsInState("Idle") && !a->IsInState("Move");
  }

  void BeHurt(float attackerPositionX, HurtDur dur) override {
    // Closes the hitbox before any early return, so being hit ends the hero's own blow in every
    // case.
    HitboxOff();
    if (isKnockbacking) return;  // already flying: the flash is all
    if (dur != HurtDur::hard) {
      PlayDamage();
      return;
    }
    // Set before the routine starts, so that Busy and any further hit already see the flight.
    isKnockbacking = true;
    // With the attacker at 2 and the hero at -1, away is -1: the hero flies left and is turned to
    // face right. Equal positions count as a push to the right.
    float away = attackerPositionX <= transform().position().x ? 1.f : -1.f;
    Face(away < 0.f);  // looks back at the attacker while flying
    CameraShake(0.15f, 0.15f);
    StartRoutine(IEKnockback(Vec2(8.f * away, 16.f)));
  }
  // Settles what Deathrattle put off: a hero killed in the air plays its death here, a living one
  // gets up.
  void OnKnockbackFinish() override {
    if (IsAlive())
      PlayRise();
    else
      PlayDeath();
  }
  void Deathrattle() override {
    HitboxOff();
    // In the air the death animation waits, since OnKnockbackFinish picks it once the flight has
    // ended.
    if (!isKnockbacking) PlayDeath();
  }
};

// Drives the hero: walks up to the enemy and swings at a steady beat. The arrow keys and J take
// over for a few seconds after each press.
class DemoPilot : public eng::Component {
 public:
  static constexpr float kManualHold = 3.f;
  eng::Ref<DemoHero> hero;
  eng::Ref<Unit> foe;
  float attackEvery = 0.9f;
  float nextAttack = 0.f;
  // Starts below zero so that the test against the clock fails at time 0 and the automatic fight
  // begins at once.
  float manualUntil = -1.f;

  void Update() override {
    DemoHero* h = hero.get();
    if (!h) return;
    const float now = eng::Time::time();
    const float axis = eng::Input::GetAxisRaw("Horizontal");
    const bool attackKey = eng::Input::GetKeyDown(eng::KeyCode::J);
    // Read before the busy test, so a press during a swing still extends manual control: at time
    // 10 it lasts until 13. The attack itself is not queued and has to be pressed again.
    if (axis != 0.f || attackKey) manualUntil = now + kManualHold;
    if (h->Busy()) return;

    float move = 0.f;
    bool attack = false;
    Unit* f = foe.get();
    // Manual swings ignore nextAttack and are held back by Busy alone, but they still push it
    // forward for when the automatic fight resumes.
    if (now < manualUntil) {
      move = axis;
      attack = attackKey;
    } else if (f && f->IsAlive() && f->object().IsActiveInScene()) {
      float dx = f->Position2D().x - h->Position2D().x;
      if (std::fabs(dx) > kReach) {
        move = eng::Sign(dx);
      } else {
        // Turns first, because the hitbox follows the facing.
        h->Face(dx >= 0.f);
        attack = now >= nextAttack;
      }
    }

    if (attack) {
      h->Swing(DemoHero::kAttack);
      nextAttack = now + attackEvery;
      // Leaves before the movement part, so no walk or idle trigger competes with the attack
      // trigger in the same frame.
      return;
    }
    eng::Animator* a = h->animator.get();
    if (move != 0.f) {
      h->Face(move > 0.f);
      Vec2 p = h->Position2D();
      p.x = eng::Clamp(p.x + move * h->moveSpeed * eng::Time::deltaTime(), -kWalkLimit, kWalkLimit);
      h->transform().SetPosition(Vec3(p, 0.f));
      // Fires on entering the walk only; repeating the trigger each frame would ask for a new
      // transition every time.
      if (a && !a->IsInState("Move")) h->SetTriggerMove();
    } else if (a && a->IsInState("Move")) {
      h->SetTriggerIdle();
    }
  }
};

// The enemy: decides each time its animator enters "Idle" to close in or to swing.
class DemoSlime : public DemoFighter<AI> {
 public:
  float attackEvery = 1.f;
  float nextAttack = 0.f;

  void Upgrade() override {
    ThirdUpgradeBasic(0.3f);
    // Comes after the basic setup so that this speed stands whatever that call assigns.
    moveSpeed = 3.f;
    Iam3rdUnit();  // takes the core's knockback flight on heavy hits
  }

  void AutoDecision() override {
    if (!DecAction || isKnockbacking) return;
    eng::Object* t = AlertTarget.get();
    Unit* target = t ? t->Get<Unit>() : nullptr;
    if (!target || !target->IsAlive()) return;
    // Beyond 2.4 units it heads for a point 0.8 * 2.4 = 1.92 units from the target. That lies
    // inside reach, so the next decision can swing instead of walking again.
    if (DistanceAbsX(target->Position2D()) > kReach) {
      // Stop a little short of the target, on this side of it.
      ActionMoveTowardsTargetOffsetNL(Target::alertTarget, Action::move, Target::alertTarget, -0.8f * kReach,
                                      Target::self, 0.f, 0, Action::move);
      return;
    }
    LookAtTarget(t);
    float now = eng::Time::time();
    if (now < nextAttack) return;
    // The wait is counted from the start of the swing, not from its end.
    nextAttack = now + attackEvery;
    currentAction = Action::attack;
    Swing(thirdArcAtk);
  }

  void UpdateAction() override {
    if (currentAction != Action::move || isKnockbacking) return;
    // The target walks too: stop once it is in reach, even short of the point.
    if (DistanceAbsX(TargetPosition()) <= 0.9f * kReach || Dtp(1.f)) {
      // Going back to idle is what leads to the next AutoDecision, so a walk ends by asking for a
      // new choice.
      currentAction = Action::none;
      SetTriggerIdle();
    }
  }

  void BeHurt(float, HurtDur dur) override {
    if (isKnockbacking) return;  // already flying: the flash is all
    eng::Animator* a = animator.get();
    // Unlike the hero, the slime trades blows: a light hit costs health but its hitbox stays open
    // and its action runs on.
    if (dur != HurtDur::hard && a && a->IsInState("Attack")) return;  // light hits do not stop a swing
    HitboxOff();
    // Without this UpdateAction could still finish the interrupted walk and trigger idle over the
    // hurt animation.
    currentAction = Action::none;
    if (dur == HurtDur::hard) {
      CameraShake(0.15f, 0.15f);
      KnockbackLookAtMe(nullptr);
    } else {
      PlayDamageRandom();
    }
  }

  void Deathrattle() override {
    HitboxOff();
    // 1.2 seconds is well inside the director's 3-second restart delay, so the call is due before
    // the next round's reset.
    Invoke("EnemyDeathAnim", 1.2f);  // burst and vanish once the fall has played
  }

  void ResetForNextRound(Vec2 pos) {
    ResetForRound(pos, false);
    currentAction = Action::none;
    nextAttack = 0.f;
    // Rebirth comes last, when the old action and the attack timer are already cleared.
    Rebirth();
  }
};

// Returns the fighter still inactive: the caller arms it, links it up and then activates it. The
// layer must match the side name given to the opponent's Arm, or blows will not find it.
template <class T>
T* MakeFighter(const char* name, const char* layer, const char* tag, const char* sprite, Vec2 pos,
               bool faceRight) {
  eng::Object* o = eng::CreateObject(name);
  o->SetActive(false);  // fields and companions first, then the hooks
  o->SetLayer(eng::Layers::NameToLayer(layer));
  o->SetTag(tag);
  o->transform().SetPosition(Vec3(pos, 0.f));
  auto* sr = o->Add<eng::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetSortingOrder(5);
  o->Add<eng::Animator>(kController);
  o->Add<eng::BoxCollider>(Vec2(1.f, 2.f));
  // Added after the renderer, animator and collider, so those are already on the object when the
  // fighter wakes.
  T* u = o->Add<T>();
  u->Face(faceRight);
  return u;
}

void BuildCamera() {
  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, -10));
  auto* c = cam->Add<eng::Camera>();
  c->SetOrthographicSize(7.f);  // 25 x 14 units at 16:9
  c->SetBackgroundColor(Color(0.42f, 0.62f, 0.85f, 1.f));
  cam->Add<CameraController>();
}

void BuildBackdrop() {
  eng::Object* hills = eng::CreateObject("Hills");
  // The sprite's pivot is at its bottom edge, so the base sits 0.2 units below the floor line and
  // no gap shows between hills and ground.
  hills->transform().SetPosition(Vec3(0.f, kGroundTop - 0.2f, 0.f));
  auto* hr = hills->Add<eng::SpriteRenderer>();
  hr->SetSprite(MakeHills());
  hr->SetSize({30.f, 5.f});
  eng::SpritePtr cloud = MakeCloud();
  const Vec3 spots[3] = {{-8.f, 3.8f, 0.f}, {1.5f, 4.4f, 0.f}, {9.f, 2.8f, 0.f}};
  for (int i = 0; i < 3; ++i) {
    eng::Object* c = eng::CreateObject("Cloud");
    c->transform().SetPosition(spots[i]);
    auto* cr = c->Add<eng::SpriteRenderer>();
    cr->SetSprite(cloud);
    // The three clouds are scaled by 1, 0.85 and 0.7 and drift at 0.25, 0.35 and 0.45, so the
    // smaller ones move faster.
    cr->SetSize(Vec2(4.5f, 1.9f) * (1.f - 0.15f * static_cast<float>(i)));
    c->Add<Drift>()->speed = 0.25f + 0.1f * static_cast<float>(i);
  }
}

void BuildArena() {
  // Floor: three rows of tiles whose top is the collider's top.
  eng::Object* floor = eng::CreateObject("Ground");
  floor->SetLayer(eng::Layers::NameToLayer("Platforms"));
  // The centre is at -5.5 and the box is 3 high, so it spans -7 to -4 and its top is kGroundTop.
  floor->transform().SetPosition(Vec3(0.f, kGroundTop - 1.5f, 0.f));
  floor->Add<eng::BoxCollider>(Vec2(30.f, 3.f));
  eng::Object* tilesObj = eng::CreateObject("GroundTiles");
  tilesObj->SetParent(floor, false);
  // Moves the tile origin from the collider's centre to its lower left corner, so that cell (0, 0)
  // starts there.
  tilesObj->transform().SetLocalPosition(Vec3(-15.f, -1.5f, 0.f));
  auto* tiles = tilesObj->Add<eng::Tilemap>();
  tiles->SetSortingOrder(1);
  eng::SpritePtr grass[2] = {MakeTile(true, 1), MakeTile(true, 2)};
  eng::SpritePtr soil[2] = {MakeTile(false, 3), MakeTile(false, 4)};
  for (int x = 0; x < 30; ++x) {
    // Row 2 is the top one and gets the turf; the two soil rows below alternate like a
    // chequerboard to hide the repetition.
    tiles->SetTile(x, 2, grass[x % 2]);
    for (int y = 0; y < 2; ++y) tiles->SetTile(x, y, soil[(x + y) % 2]);
  }
  // Side walls stop knockback flights inside the view.
  for (float side : {-1.f, 1.f}) {
    eng::Object* wall = eng::CreateObject("AirWall");
    wall->SetLayer(eng::Layers::NameToLayer("AirWall"));
    // The half unit added is half the wall's thickness, which puts its inner face exactly at
    // kWallX.
    wall->transform().SetPosition(Vec3(side * (kWallX + 0.5f), 0.f, 0.f));
    wall->Add<eng::BoxCollider>(Vec2(1.f, 14.f));
  }
}

ui::Text* Label(eng::Object* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize) {
  eng::Object* o = ui::CreateUIObject(name, parent, {0, 0}, size);
  ui::RectTransform& r = ui::RectOf(*o);
  r.SetAnchors(anchor, anchor);
  // Pivot and anchor coincide, so the position is an inset from that point of the canvas: anchor
  // (1, 0) with (-40, 40) puts the label's own corner 40 in from the right and 40 up from the
  // bottom.
  r.SetPivot(anchor);
  r.SetAnchoredPosition(pos);
  auto* t = o->Add<ui::Text>();
  t->SetFontSize(fontSize);
  t->SetAlignment(eng::TextAnchor::MiddleCenter);
  t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  t->SetOutlineColor(Color::Black());
  t->SetOutlineWidth(3.f);
  t->SetRaycastTarget(false);
  return t;
}
}  // namespace

// ---- the director ----

CombatDemoDirector::CombatDemoDirector() {
  // Invoke and CancelInvoke refer to this method by name, so the string must match the ones used
  // below.
  BindMethod("Restart", &CombatDemoDirector::Restart);
}

void CombatDemoDirector::OnStart() {
  // Every HUD piece woke in the build; the bars can be handed out now.
  if (Unit* h = hero.get()) {
    if (SliderPlayer* sp = SliderPlayer::Instance()) {
      // The bar is attached before UpdateHpUI runs, so that the call has something to fill. A HUD
      // without the bar is tolerated.
      h->SetHpSlider(sp->GetHpSlider());
      sp->MpSliderActiveFalse();
    }
    h->UpdateHpUI();
  }
  if (Unit* e = enemy.get()) {
    if (SliderBoss* sb = SliderBoss::Instance()) {
      e->SetHpSlider(sb->GetHpSliderSetName(-1));
      if (ui::Text* name = sb->bossNameText.get()) name->SetText("史莱姆");
    }
    e->UpdateHpUI();
    if (auto* ai = dynamic_cast<AI*>(e)) {
      ai->SliderBossOn();
      ai->Rebirth();  // awake and deciding
    }
  }
  ShowRound();
}

void CombatDemoDirector::Update() {
  // Latches the verdict, so a round is called and its restart scheduled once.
  if (roundOver_) return;
  Unit* h = hero.get();
  Unit* e = enemy.get();
  if (!h || !e) return;
  // Only the enemy is asked, so if both fall before this check the hero is given the win.
  const bool won = !e->IsAlive();
  if (!won && h->IsAlive()) return;
  roundOver_ = true;
  if (ui::Text* t = resultText.get()) {
    t->SetText(won ? "胜利" : "失败");
    t->SetColorGradient(
        won ? eng::ColorGradient::Vertical(Color(1.f, 0.95f, 0.55f), Color(1.f, 0.6f, 0.1f))
            : eng::ColorGradient::Vertical(Color(0.8f, 0.85f, 1.f), Color(0.35f, 0.4f, 0.6f)));
    t->object().SetActive(true);
  }
  Unit* winner = won ? h : e;
  // Clears a walk in progress, which UpdateAction would otherwise end with an idle trigger over
  // the victory pose.
  if (auto* ai = dynamic_cast<AI*>(winner)) ai->currentAction = AI::Action::none;
  // The winner may be dead as well after a double defeat, or still in flight; in both cases the
  // pose is skipped.
  if (winner->IsAlive() && !winner->isKnockbacking) winner->PlayVictory();
  Invoke("Restart", kRestartDelay);
}

void CombatDemoDirector::Restart() {
  // Restart is public and may be called early; dropping the pending call prevents a second reset
  // in the middle of the new round.
  CancelInvoke("Restart");
  ++round_;
  roundOver_ = false;
  if (ui::Text* t = resultText.get()) t->object().SetActive(false);
  if (auto* h = dynamic_cast<DemoHero*>(hero.get())) {
    h->ResetForRound(heroStart, true);
    if (auto* pilot = h->object().Get<DemoPilot>()) {
      // Holds the first automatic swing back half a second. The beat is then drawn anew each
      // round, where the first round keeps the default of 0.9.
      pilot->nextAttack = eng::Time::time() + 0.5f;
      pilot->attackEvery = eng::Random::Range(0.8f, 1.4f);
    }
  }
  if (auto* s = dynamic_cast<DemoSlime*>(enemy.get())) s->ResetForNextRound(enemyStart);
  ShowRound();
}

uint64_t CombatDemoDirector::StateHash() const {
  eng::StateHash h;
  h.Add(eng::Time::frameCount()).Add(eng::Time::time());
  h.Add(round_).Add(roundOver_).Add(IsInvoking("Restart"));
  for (Unit* u : {hero.get(), enemy.get()}) {
    // Presence is added before the contents, so an absent fighter changes the value instead of
    // being passed over silently.
    h.Add(u != nullptr);
    if (!u) continue;
    h.Add(u->object().IsActiveInScene()).Add(u->transform().position()).Add(u->isFacingRight);
    h.Add(u->CurrentHP).Add(u->MaximumHP).Add(u->isKnockbacking).Add(u->moveSpeed);
    eng::Animator* a = u->animator.get();
    h.Add(a != nullptr);
    if (a) h.Add(a->CurrentStateName()).Add(a->NormalizedTime());
  }
  if (auto* hr = dynamic_cast<DemoHero*>(hero.get())) {
    h.Add(hr->swings).Add(hr->hitbox && hr->hitbox->object().IsActiveSelf());
    if (auto* pilot = hr->object().Get<DemoPilot>())
      h.Add(pilot->nextAttack).Add(pilot->attackEvery).Add(pilot->manualUntil);
  }
  if (auto* s = dynamic_cast<DemoSlime*>(enemy.get())) {
    h.Add(s->swings).Add(s->hitbox && s->hitbox->object().IsActiveSelf());
    h.Add(s->nextAttack).Add(s->attackEvery).Add(static_cast<int>(s->currentAction)).Add(s->DecAction);
    h.Add(s->jump_velocityH).Add(s->jump_velocityV);
  }
  return h.value();
}

void CombatDemoDirector::ShowRound() {
  if (ui::Text* t = roundText.get()) t->SetText("第" + std::to_string(round_) + "回合");
}

// ---- the scene ----

void CombatDemoScene::Build() {
  // Opened on its own, the scene still needs the sound hub the title scene makes.
  if (!SoundManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(SoundManager::kTemplatePath)) eng::Instantiate(t);
  for (const char* path : {"UI/HUD", "UI/FloatImg", "Managers/CommonEffectGunner"})
    if (eng::Template t = eng::Resources::LoadTemplate(path)) eng::Instantiate(t);
  BuildCamera();
  BuildBackdrop();
  BuildArena();

  const Vec2 heroStart(-6.f, kFighterY), enemyStart(6.f, kFighterY);
  eng::SpritePtr slash = MakeSlash();
  // The hero first: the enemy looks for the "Player" tag when it wakes.
  auto* hero = MakeFighter<DemoHero>("Hero", "Player1", "Player", "Sprites/Demo/Hero", heroStart, true);
  hero->Arm("Player2", {2.2f, 1.8f}, kReach + 0.4f, Color(0.75f, 0.95f, 1.f, 0.85f), slash);
  auto* pilot = hero->object().Add<DemoPilot>();
  pilot->hero = hero;
  auto* slime = MakeFighter<DemoSlime>("Slime", "Player2", "AI", "Sprites/Demo/Slime", enemyStart, false);
  slime->Arm("Player1", {2.f, 1.6f}, kReach + 0.3f, Color(0.7f, 1.f, 0.45f, 0.85f), slash);
  pilot->foe = slime;
  hero->object().SetActive(true);
  slime->object().SetActive(true);

  eng::Object* canvasObj = eng::CreateObject("CombatDemoCanvas");
  auto* canvas = canvasObj->Add<ui::Canvas>();
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(20);
  ui::Text* result = Label(canvasObj, "Result", {0.5f, 0.5f}, {0, 120}, {800, 260}, 200);
  result->SetOutlineWidth(6.f);
  // Hidden until the director has a verdict to show.
  result->object().SetActive(false);
  ui::Text* roundLabel = Label(canvasObj, "Round", {1.f, 0.f}, {-40, 40}, {400, 70}, 44);
  Label(canvasObj, "Help", {0.5f, 0.f}, {0, 40}, {1000, 60}, 36)->SetText("← → 移动    J 攻击");

  // The references below are filled in before the director's OnStart reads them, and the marks
  // replace its default height of 0 with the fighters' -3.
  auto* director = eng::CreateObject("CombatDemo")->Add<CombatDemoDirector>();
  director->hero = hero;
  director->enemy = slime;
  director->resultText = result;
  director->roundText = roundLabel;
  director->heroStart = heroStart;
  director->enemyStart = enemyStart;
}

void CombatDemoScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &CombatDemoScene::Build);
}

namespace {
// The comma expression runs Register and then yields true, giving the constant a value so that the
// call happens during static initialisation.
const bool kRegistered = (CombatDemoScene::Register(), true);
}  // namespace
