// Object templates of the marksman boss: the boss with his three spawners and the close blast, his
// level shot, water spouts and freezing volley, and the drifting sand of his stage.
#include <string>

#include "bosses/story/ai_ndoul.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/control_effects.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "shell/stage/moving_platform.h"

namespace {
constexpr const char* kShot = "Bullets/NDoulShot";
constexpr const char* kSpout = "Bullets/NDoulSpout";
constexpr const char* kVolley = "Bullets/NDoulVolley";
constexpr const char* kSand = "Props/Sand";
constexpr eng::Vec2 kBossLook{4.5f, 4.5f};  // a 72-pixel frame: half as tall again as a fighter

// A straight or arcing shot of the given look, speed, life and pull per physics step.
void Shot(const char* path, const char* sprite, float radius, float speed, float dur, float ay, bool turn) {
  RegisterTemplate(path, [=](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, sprite, radius);
    auto* b = root.Add<BulletVelocity>();
    b->dur = dur;
    b->Speed = speed;
    b->ay = ay;
    b->rotation = turn;
    root.Add<BulletHit>();
  });
}

void RegisterShots() {
  Shot(kShot, "Sprites/Effects/NDoulShot", 0.35f, 12.f, 3.f, 0.f, false);
  // Spouts leave the sand in a fan and fall back on the player's spot about 12 on.
  Shot(kSpout, "Sprites/Effects/NDoulSpout", 0.35f, 16.f, 2.5f, -0.4f, true);
  Shot(kVolley, "Sprites/Effects/NDoulVolley", 0.3f, 14.f, 3.5f, 0.f, true);
}

// params: size, drift [dx, dy] (the far point from where it is placed), speed
void RegisterSand() {
  RegisterTemplate(kSand, [](eng::Object& root, const TemplateParams& p) {
    root.SetName("Sand");
    root.SetLayer(eng::Layers::NameToLayer("Platforms"));
    const eng::Vec2 size = p.Vec2("size", {4.f, 0.5f});
    root.Add<eng::Body>(eng::BodyType::Kinematic);
    root.Add<eng::BoxCollider>(size);
    AddLook(root, "Sprites/Props/Sand", size, 2);
    auto* s = root.Add<Sand>();
    s->drift = p.Vec2("drift", s->drift);
    s->moveSpeed = p.Float("speed", s->moveSpeed);
    root.Add<PlatformCatcher>();
  });
}

// A spawner on a child of its own, set down in the world by the boss before each shot.
template <class G>
G* Spawner(eng::Object& root, const char* name, const char* shot, int count, int angle, int spread) {
  eng::Object* o = AddChild(root, name);
  auto* g = AddSpawner<G>(*o, eng::Templates::Find(shot), std::string(name) + "Pool");
  g->shootAngle = angle;
  g->raycastAccurate = count;
  g->angleDistance = spread;
  return g;
}

void RegisterBoss() {
  RegisterTemplate(AINDoul::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("NDoul");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story13/Idle_0", kBossLook, 5);
    root.Add<eng::Animator>("Bosses/NDoul");
    root.Add<eng::BoxCollider>(eng::Vec2(1.4f, 2.8f), eng::Vec2(0.f, 0.4f));
    // The close blast: a burst around him reaching just past 5 either way.
    eng::Object* blast = AddChild(root, "SpellDamager", {0.f, 0.4f});
    blast->SetActive(false);
    blast->SetLayer(SideLayer(Side::Enemy));
    blast->Add<eng::BoxCollider>(eng::Vec2(11.f, 4.f))->SetTrigger(true);
    AddLook(*blast, "Sprites/Effects/NDoulBlast", {11.f, 4.f}, 20);
    auto* knock = blast->Add<DamagerTriggerKnockback>();
    auto* n = root.Add<AINDoul>();
    n->isFacingRight = false;
    n->gunnerAttack = Spawner<GunnerVelocityDmg>(root, "GunnerAttack", kShot, 1, 0, 0);
    n->gunnerMoveAttack = Spawner<GunnerVelocityDmg>(root, "GunnerMoveAttack", kSpout, 3, 45, 12);
    n->gunnerJumpAttack = Spawner<GunnerVelocityNova>(root, "GunnerJumpAttack", kVolley, 1, 0, 0);
    n->novaExecutor = root.Add<NovaExecutor>();
    n->spellDamager = knock;
    // Voices: intro, death. Shouts: attack, spouts, volley, blast.
    n->bossSE = LoadClips({"Audio/Voice/Boss13/intro", "Audio/Voice/Boss13/death"});
    n->bossAction = LoadClips({"Audio/Voice/Boss13/action", "Audio/Voice/Boss13/action1",
                               "Audio/Voice/Boss13/intro1", "Audio/Voice/Boss13/spell"});
  });
}
}  // namespace

void AINDoul::RegisterTemplates() {
  RegisterShots();
  RegisterSand();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AINDoul::RegisterTemplates(), true);
}  // namespace
