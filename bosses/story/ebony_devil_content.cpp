// Object templates of the doll boss: the boss with its three hits, its bottle throw and its strike
// pool, the bottles, the oil they leave, the strike that lands on the oil, and the puppet.
#include <string>

#include "bosses/story/ai_ebony_devil.h"
#include "core/bullet.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr const char* kBottle = "Bullets/EbonyBottle";
constexpr const char* kOil = "Props/EbonyOil";
constexpr const char* kStrike = "Effects/EbonyStrike";
constexpr const char* kPuppet = "Props/EbonyPuppet";
constexpr eng::Vec2 kBossLook{4.5f, 4.5f};  // a 72-pixel frame: half as tall again as a fighter

void RegisterPieces() {
  // Lobbed under gravity; it breaks where it first meets a platform.
  RegisterTemplate(kBottle, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/EbonyBottle", 0.3f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 4.f;
    b->Speed = 13.f;
    b->ay = -0.5f;
    root.Add<AIEbonyDevilBottle>();
  });
  // A puddle slows anyone standing in it; touching it again keeps the slow going.
  RegisterTemplate(kOil, [](eng::Object& root, const TemplateParams&) {
    root.SetName("EbonyOil");
    AddLook(root, "Sprites/Effects/EbonyOil", {3.f, 0.5f}, 3);
    auto* d = root.Add<DamagerListAutoClear>();
    d->size = {3.f, 1.2f};
    d->Layers = SideMask(Side::Player) | SideMask(Side::Enemy);
    d->clearCD = 0.1f;
    root.Add<AIEbonyDevilOil>();
  });
  RegisterTemplate(kStrike, [](eng::Object& root, const TemplateParams&) {
    root.SetName("EbonyStrike");
    AddLook(root, "Sprites/Effects/EbonyStrike_0", {2.f, 3.f}, 21);
    root.Add<eng::Animator>("Effects/EbonyStrike");
    eng::Object* area = AddChild(root, "Hit", {0.f, 1.f});
    auto* d = area->Add<Damager>();
    d->size = {3.f, 2.5f};
    d->Layers = SideMask(Side::Player);
    d->attacker = &root;
    root.Add<Bullet>()->dur = 0.5f;
  });
  RegisterTemplate(kPuppet, [](eng::Object& root, const TemplateParams&) {
    root.SetName("EbonyPuppet");
    AddLook(root, "Sprites/Boss/Story05/Idle_0", kBossLook, 4)->SetColor({0.7f, 0.6f, 0.55f, 1.f});
  });
}

void RegisterBoss() {
  RegisterTemplate(AIEbonyDevil::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    root.SetName("EbonyDevil");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story05/Idle_0", kBossLook, 5);
    root.Add<eng::Animator>("Bosses/EbonyDevil");
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 2.6f), eng::Vec2(0.f, 0.3f));
    Damager* attack = AddHitArea(root, "AttackDamager", {1.1f, 0.2f}, {2.2f, 2.2f}, Side::Player);
    Damager* move = AddHitArea(root, "MoveAttackDamager", {0.6f, 0.f}, {2.f, 2.2f}, Side::Player);
    Damager* jump = AddHitArea(root, "JumpAttackDamager", {0.f, -0.4f}, {2.f, 2.2f}, Side::Player);
    eng::Object* hand = AddChild(root, "JumpJumpGunner", {0.6f, 0.9f});
    auto* gun = AddSpawner<GunnerVelocityDmg>(*hand, eng::Templates::Find(kBottle), "BottlePool");
    auto* slow = root.Add<UpheavalExecutor>();
    auto* e = root.Add<AIEbonyDevil>();
    e->isFacingRight = false;
    e->attackDamager = attack;
    e->moveAttackDamager = move;
    e->jumpAttackDamager = jump;
    e->jumpJumpGunner = gun;
    e->spellPooler = AddPool(root, "StrikePool", eng::Templates::Find(kStrike));
    e->oilGo = eng::Templates::Find(kOil);
    e->upheavalExecutor = slow;
    e->puppet = eng::FindByName(params.String("puppet", "EbonyPuppet"));
    // Voices: intro, death, dive shout, spell shout, victory.
    e->bossSE =
        LoadClips({"Audio/Voice/Boss05/intro", "Audio/Voice/Boss05/death", "Audio/Voice/Boss05/action",
                   "Audio/Voice/Boss05/spell", "Audio/Voice/Boss05/victory"});
  });
}
}  // namespace

void AIEbonyDevil::RegisterTemplates() {
  RegisterPieces();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIEbonyDevil::RegisterTemplates(), true);
}  // namespace
