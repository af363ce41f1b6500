// The "Player/GyroZeppeli" template: character 10 with his throwing point, the two ball slots'
// pictures and the victory shot; also the steel ball with its throw and grind areas and its spin.
#include "characters/gyro/gyro_zeppeli.h"
#include "characters/gyro/gyro_zeppeli_steel_balls.h"
#include "core/bullet.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"

namespace {

constexpr const char* kTemplatePath = "Player/GyroZeppeli";
constexpr const char* kBall = "Player/GyroZeppeliSteelBall";
constexpr const char* kVictoryShot = "Bullets/GyroZeppeliVictory";

// The ball's root carries the movement and the hit areas, while its picture sits on a child.
void RegisterBall() {
  RegisterTemplate(kBall, [](eng::Object& root, const TemplateParams&) {
    root.SetName("SteelBall");
    root.SetLayer(SideLayer(Side::Player));
    auto* b = root.Add<GyroZeppeliSteelBalls>();
    root.Add<eng::Animator>("Player/GyroZeppeliSteelBall");
    // A separate child with its own animator lets the picture spin without turning the root and
    // its hit areas.
    eng::Object* spin = AddChild(root, "Spin");
    AddLook(*spin, "Sprites/GyroZeppeli/Ball", {0.75f, 0.75f}, 22);
    b->anim = spin->Add<eng::Animator>("Player/GyroZeppeliSpin");
    Damager* toss = AddHitArea(root, "Throw", {0.f, 0.f}, {1.f, 1.f}, Side::Enemy);
    Damager* grind =
        AddHitArea(root, "Grind", {0.f, 0.f}, {2.f, 2.f}, Side::Enemy);  // keeps on a foe that walks off
    // The order fixes the indexes in the ball's damager list: 0 is the throw area and 1 the wider
    // grind area. Code that picks an area by index depends on it.
    for (Damager* d : {toss, grind}) {
      d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
      b->damager.emplace_back(d);
    }
    // Limits the ball's own searches to the enemy layer.
    b->Layers = SideMask(Side::Enemy);
    b->artistic = eng::Resources::LoadSprite("Sprites/GyroZeppeli/Art");
  });
}

// Uses the plain shot body and adds no damager, so the victory throw is pure show.
void RegisterVictoryShot() {
  // Thrown high into the air at the win; it hits nothing.
  RegisterTemplate(kVictoryShot, [](eng::Object& root, const TemplateParams&) {
    AddShotBody(root, Side::Player, "Sprites/GyroZeppeli/Ball", 0.375f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.5f;
    b->Speed = 12.f;
  });
}

}  // namespace

// The ball and the victory shot are registered first, because the character's lambda looks both up
// by path. The leading :: reaches the free function, which this member's name would otherwise
// hide.
void GyroZeppeli::RegisterTemplate() {
  RegisterBall();
  RegisterVictoryShot();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"GyroZeppeli", "Sprites/GyroZeppeli/Idle", "Player/GyroZeppeli"});
    auto* g = root.Add<GyroZeppeli>();
    // Just the template is stored here; InitSteelBalls makes the two balls from it during Upgrade.
    g->SteelBallGO = eng::Templates::Find(kBall);
    // HandleAttackInput starts its throws from this child, so its offset decides where a ball
    // leaves the hand.
    g->attackTransform = AddChild(root, "ThrowPoint", {0.8f, 0.25f});
    // The order has to match the icon indexes used by ShowBall: in hand, thrown, golden.
    g->playerCdIcon = {eng::Resources::LoadSprite("Sprites/GyroZeppeli/IconInHand"),
                       eng::Resources::LoadSprite("Sprites/GyroZeppeli/IconThrown"),
                       eng::Resources::LoadSprite("Sprites/GyroZeppeli/IconGolden")};
    eng::Object* hand = AddChild(root, "VictoryHand", {0.4f, 0.6f});
    g->gunnerVictory = AddSpawner<GunnerVelocity>(*hand, eng::Templates::Find(kVictoryShot), "VictoryPool");
    // A steep angle, close to straight up, sends the ball high. AnimVictory passes no target, so
    // the shot relies on this angle and the facing.
    g->gunnerVictory->shootAngle = 75;
    g->audioAttack = LoadClips({"Audio/Voice/Char10/attack", "Audio/Voice/Char10/attack1"});
    g->audioJumpAttack = LoadClips({"Audio/Voice/Char10/attack"});
    g->audioJumpJump = LoadClips({"Audio/Voice/Char10/attack1"});
    g->audioSpell = LoadClips({"Audio/Voice/Char10/ultimate"});
    g->audioDamage = LoadClips({"Audio/Voice/Char10/hurt"});
    g->audioDamageL = LoadClips({"Audio/Voice/Char10/hurt"});
    g->audioDeath = LoadClips({"Audio/Voice/Char10/death"});
    g->audioVictory = LoadClips({"Audio/Voice/Char10/victory"});
    g->audioVictoryPerfect = LoadClips({"Audio/Voice/Char10/victory"});
    g->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// Runs the registration during static initialisation; the constant exists for that side effect.
const bool kRegistered = (GyroZeppeli::RegisterTemplate(), true);
}  // namespace
