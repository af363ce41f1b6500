// Object templates of the judge: the judge with his close blow and walker spawner, the three
// fighters he summons and the pooled mud walker.
#include "bosses/story/ai_judgement.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {
// Both looks keep 16 pixels to a world unit: 72 / 16 = 4.5 here and 48 / 16 = 3 for the fighters.
// A frame of another size needs its look changed in the same ratio, or its pixels stop matching.
constexpr eng::Vec2 kBossLook{4.5f, 4.5f};   // a 72-pixel frame: half as tall again as a fighter
constexpr eng::Vec2 kFighterLook{3.f, 3.f};  // a 48-pixel frame

// A summoned fighter's body: the enemies' side, its look, controller and standing box.
void Body(eng::Object& root, const char* name, const char* sprite, const char* controller) {
  root.SetName(name);
  root.SetTag("AI");
  root.SetLayer(SideLayer(Side::Enemy));
  AddLook(root, sprite, kFighterLook, 6);
  root.Add<eng::Animator>(controller);
  root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
}

// All four share Body and differ in their sprites, their AI component and the hit area handed to
// it. The areas are children of the fighter's own root and strike the player's side.
void RegisterSummons() {
  RegisterTemplate(AIJudgementMimic::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    Body(root, "JudgementMimic", "Sprites/Boss/Story11Mimic/Idle_0", "Bosses/JudgementMimic");
    auto* m = root.Add<AIJudgementMimic>();
    m->isFacingRight = false;
    // Centred on the body, so it reaches both ways: x runs from -0.7 to 0.7, 0.2 past the standing
    // box on either side.
    m->damager = AddHitArea(root, "Damager", {0.f, -0.4f}, {1.4f, 1.6f}, Side::Player);
  });
  RegisterTemplate(AIJudgementSister::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    Body(root, "JudgementSister", "Sprites/Boss/Story11Sister/Idle_0", "Bosses/JudgementSister");
    auto* s = root.Add<AIJudgementSister>();
    s->isFacingRight = false;
    s->attackDamager = AddHitArea(root, "AttackDamager", {0.6f, 0.f}, {1.6f, 1.8f}, Side::Player);
  });
  RegisterTemplate(AIJudgementAvdol::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    Body(root, "JudgementAvdol", "Sprites/Boss/Story11Avdol/Idle_0", "Bosses/JudgementAvdol");
    auto* a = root.Add<AIJudgementAvdol>();
    a->isFacingRight = false;
    // The longest reach of the four: 0.9 plus half of 1.8 puts the far edge at 1.8, against 1.4
    // for the sister and 1.1 for the mudman.
    a->attackDamager = AddHitArea(root, "AttackDamager", {0.9f, 0.f}, {1.8f, 1.6f}, Side::Player);
  });
  RegisterTemplate(AIJudgementMudman::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    Body(root, "JudgementMudman", "Sprites/Boss/Story11Mud/Idle_0", "Bosses/JudgementMudman");
    auto* m = root.Add<AIJudgementMudman>();
    m->isFacingRight = false;
    m->damager = AddHitArea(root, "Damager", {0.5f, 0.f}, {1.2f, 1.6f}, Side::Player);
  });
}

void RegisterBoss() {
  RegisterTemplate(AIJudgement::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Judgement");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story11/Idle_0", kBossLook, 5);
    root.Add<eng::Animator>("Bosses/Judgement");
    // The lift of 0.4 keeps the feet level with the fighters' box: 0.4 - 1.4 = -1.0, the same
    // bottom edge as a centred box 2 high. Change the height and the lift together.
    root.Add<eng::BoxCollider>(eng::Vec2(1.4f, 2.8f), eng::Vec2(0.f, 0.4f));
    Damager* close = AddHitArea(root, "MoveAttackDamager", {1.f, 0.2f}, {2.6f, 2.6f}, Side::Player);
    eng::Object* spawner = AddChild(root, "GunnerSummon");
    auto* g = spawner->Add<GunnerSummon>();
    // The mudman comes out of this pool, which is why it is missing from the summon list below.
    g->objectPooler = AddPool(*spawner, "MudmanPool", eng::Templates::Find(AIJudgementMudman::kTemplatePath));
    auto* j = root.Add<AIJudgement>();
    j->isFacingRight = false;
    j->moveAttackDamager = close;
    j->gunnerSummon = g;
    j->summon = {eng::Templates::Find(AIJudgementMimic::kTemplatePath),
                 eng::Templates::Find(AIJudgementSister::kTemplatePath),
                 eng::Templates::Find(AIJudgementAvdol::kTemplatePath)};
    j->introArtistic = eng::LoadSprite("Sprites/Effects/JudgementIntro");
    j->moveArtistic = eng::LoadSprite("Sprites/Effects/JudgementMarker");
    j->attackArtistic = eng::LoadSprite("Sprites/Effects/JudgementSummon");
    j->mudmanArtistic = eng::LoadSprite("Sprites/Effects/JudgementMud");
    // Voices: intro, intro to character 3, death, the summoning.
    j->bossSE = LoadClips({"Audio/Voice/Boss11/intro", "Audio/Voice/Boss11/intro1",
                           "Audio/Voice/Boss11/death", "Audio/Voice/Boss11/spell"});
  });
}
}  // namespace

// The summoned templates go in first because the boss template looks them up by path.
void AIJudgement::RegisterTemplates() {
  RegisterSummons();
  RegisterBoss();
}

namespace {
// The comma expression runs the registration while statics are initialised and yields true just to
// give the constant a value. The order between source files is not fixed at that point, so
// registration must not lean on another file's statics.
const bool kRegistered = (AIJudgement::RegisterTemplates(), true);
}  // namespace
