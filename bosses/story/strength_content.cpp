// Object templates of the leaping boss: the boss with its knock hit, the fan it throws, the rope
// that springs from the floor and the chaser it calls at half health.
#include "bosses/story/ai_strength.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr const char* kFan = "Bullets/StrengthFan";
constexpr const char* kRope = "Bullets/StrengthRope";
constexpr const char* kWarning = "Sprites/Effects/StrengthWarning";
constexpr eng::Vec2 kBossLook{4.5f, 4.5f};  // a 72-pixel frame: half as tall again as a fighter

void RegisterFan() {
  RegisterTemplate(kFan, [](eng::Object& root, const TemplateParams&) {
    root.SetName("StrengthFan");
    AddShot(root, Side::Enemy, "Sprites/Effects/StrengthFan_0", 0.7f);
    root.Add<eng::Animator>("Effects/StrengthFan");
    root.Add<AIStrengthFan>();
  });
}

// The rope: a tall strip that lashes up from the floor and is gone again in 0.6 s.
void RegisterRope() {
  RegisterTemplate(kRope, [](eng::Object& root, const TemplateParams&) {
    root.SetName("StrengthRope");
    root.SetTag("Bullet");
    AddLook(root, "Sprites/Effects/StrengthRope_0", {1.f, 4.f}, 21);
    root.Add<eng::Animator>("Effects/StrengthRope");
    eng::Object* area = AddChild(root, "Hit", {0.f, 1.5f});
    auto* d = area->Add<Damager>();
    d->size = {0.8f, 3.f};
    d->Layers = SideMask(Side::Player);
    d->attacker = &root;
    root.Add<DamagerSetDmg>()->damager = d;
    root.Add<StrengthRope>()->dur = 0.6f;
  });
}

void RegisterHanger() {
  RegisterTemplate(AIStrengthHanger::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("StrengthHanger");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story04Hanger/Idle_0", {3.f, 3.f}, 6);
    root.Add<eng::Animator>("Bosses/StrengthHanger");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    // The strike reaches from the chaser down to the floor.
    Damager* strike = AddHitArea(root, "StrikeDamager", {0.f, -5.f}, {1.4f, 9.f}, Side::Player);
    AddLook(strike->object(), "Sprites/Effects/StrengthStrike", {1.4f, 9.f}, 20);
    auto* h = root.Add<AIStrengthHanger>();
    h->isFacingRight = false;
    h->damager = strike;
  });
}

void RegisterBoss() {
  RegisterTemplate(AIStrength::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Strength");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story04/Idle_0", kBossLook, 5);
    root.Add<eng::Animator>("Bosses/Strength");
    root.Add<eng::BoxCollider>(eng::Vec2(1.4f, 2.8f), eng::Vec2(0.f, 0.4f));
    // The knock hit rides on the boss's body through its dives and its bound.
    eng::Object* hit = AddChild(root, "AttackDamager", {0.3f, 0.2f});
    hit->SetActive(false);
    hit->SetLayer(SideLayer(Side::Enemy));
    hit->Add<eng::BoxCollider>(eng::Vec2(2.2f, 2.6f))->SetTrigger(true);
    auto* knock = hit->Add<DamagerTriggerKnockback>();
    auto* s = root.Add<AIStrength>();
    s->isFacingRight = false;
    s->attackDamager = knock;
    s->aiStrengthBullet = eng::Templates::Find(kFan);
    s->jumpJumpGO = eng::Templates::Find(kRope);
    s->artistic = eng::LoadSprite(kWarning);
    s->AIStrengthHangerGO = eng::Templates::Find(AIStrengthHanger::kTemplatePath);
    // Voices: intro, the call at half health.
    s->bossSE = LoadClips({"Audio/Voice/Boss04/intro", "Audio/Voice/Boss04/phase"});
  });
}
}  // namespace

void AIStrength::RegisterTemplates() {
  RegisterFan();
  RegisterRope();
  RegisterHanger();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIStrength::RegisterTemplates(), true);
}  // namespace
