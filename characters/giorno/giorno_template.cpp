// The "Player/Grn" template: character 9 with his spirit and its four hit areas, the afterimage
// and poison executors, the crawler and tree pools, the ready cue of the strong strike, and the
// assist holder; also the crawlers, the tree, the bee with its shot, and the assist figure.
#include <array>

#include "characters/giorno/giorno.h"
#include "characters/giorno/giorno_bee.h"
#include "characters/giorno/stand_gold_e.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/burning_effect.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/life_shot_effect.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_behaviour.h"
#include "engine/physics/physics.h"

namespace {

constexpr const char* kTemplatePath = "Player/Grn";
constexpr const char* kSnake = "Player/GrnSnake";
constexpr const char* kScorpion = "Player/GrnScorpion";
constexpr const char* kTree = "Player/GrnTree";
constexpr const char* kBee = "Player/GiornoBee";
constexpr const char* kBeeShot = "Bullets/GiornoBeeShot";
constexpr const char* kBeeBuzz = "Player/GiornoBeeBuzz";
constexpr const char* kFigure = "Player/GrnBucciarati";
constexpr eng::Color kGold{1.f, 0.85f, 0.35f, 0.75f};

// One row of the spirit's hit areas, with the offset measured from the spirit and not from the
// character.
struct HitArea {
  const char* name;
  eng::Vec2 offset;
  eng::Vec2 size;
};
// In the order of the spirit's damage factors: the jab, the moving strike, the air jab and the
// strong strike.
constexpr std::array<HitArea, 4> kSpiritAreas{{
    {"Damager0", {0.9f, 0.1f}, {1.6f, 1.4f}},
    {"Damager1", {1.2f, 0.f}, {2.2f, 1.4f}},
    {"Damager2", {0.8f, -0.3f}, {1.8f, 1.6f}},
    {"Damager3", {1.4f, 0.f}, {2.8f, 1.8f}},
}};

// Builds both crawlers, which differ in path, picture and size. The lambda runs later, when a
// crawler is made, so it copies the sprite pointer and the size; the pointer must therefore
// outlive this call, as the string literals passed below do.
void RegisterCrawler(const char* path, const char* sprite, eng::Vec2 size) {
  RegisterTemplate(path, [sprite, size](eng::Object& root, const TemplateParams&) {
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, sprite, size, 6);
    // A kinematic body is not pushed about by forces or contacts, so the crawler's path is left to
    // its script.
    auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
    body->SetGravityScale(0.f);
    auto* s = root.Add<GrnSnake>();
    // The damager scales with the picture's height: 0.5 gives the snake 0.4, and 0.75 gives the
    // scorpion 0.6.
    s->damager = AddShotDamager(root, Side::Player, size.y * 0.8f);
  });
}

void RegisterTree() {
  RegisterTemplate(kTree, [](eng::Object& root, const TemplateParams&) {
    root.SetName("GrnTree");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/GrnTree/Idle", {2.f, 3.f}, 5);
    root.Add<eng::Animator>("Player/GrnTree");
    // A trigger: blows find it, but he can walk through his own tree.
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 2.8f))->SetTrigger(true);
    root.Add<GrnTree>();
  });
}

// Registers three templates that belong together. The bee's lambda looks up the shot and the
// flutter by path when a bee is built, so both have to be registered by then.
void RegisterBee() {
  RegisterTemplate(kBeeShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Player, "Sprites/GiornoBee/Shot", 0.2f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.f;
    b->Speed = 16.f;
    root.Add<BulletHit>();
  });
  // The small flutter shown at each decision.
  RegisterTemplate(kBeeBuzz, [](eng::Object& root, const TemplateParams&) {
    AddLook(root, "Sprites/GiornoBee/Buzz", {0.5f, 0.5f}, 24);
    root.Add<Bullet>()->dur = 0.2f;
  });
  RegisterTemplate(kBee, [](eng::Object& root, const TemplateParams&) {
    root.SetName("GiornoBee");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/GiornoBee/Idle", {0.75f, 0.75f}, 24);
    root.Add<eng::Animator>("Player/GiornoBee");
    auto* b = root.Add<GiornoBee>();
    b->MaximumHP = 1;  // never hit: it has no body box
    // This mask feeds the scan in AutoDecision. The field starts at 0, which selects no layers, so
    // without this line the bee would find no foe and would just follow.
    b->TargetLayerMask = SideMask(Side::Enemy);
    // The gun sits on a child a little ahead of and below the middle, which gives the shots a
    // muzzle of their own.
    eng::Object* sting = AddChild(root, "Sting", {0.2f, -0.1f});
    b->gunnerBullet = AddSpawner<GunnerVelocityDmg>(*sting, eng::Templates::Find(kBeeShot), "ShotPool");
    // Aims by the target that AnimFire hands to the gun, instead of by a fixed angle.
    b->gunnerBullet->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    // The pool hangs on the bee itself, and AutoDecision places the flutter at the pool's
    // position, so it appears wherever the bee is.
    b->poolerEffect = AddPool(root, "BuzzPool", eng::Templates::Find(kBeeBuzz));
  });
}

void RegisterFigure() {
  RegisterTemplate(kFigure, [](eng::Object& root, const TemplateParams&) {
    root.SetName("GrnBucciarati");
    root.SetLayer(SideLayer(Side::Player));
    AddLook(root, "Sprites/GrnBucciarati/Idle", {1.5f, 2.25f}, 9);
    root.Add<eng::Animator>("Player/GrnBucciarati");
    auto* f = root.Add<BucciaratiSptBct>();
    // The offset points along the figure's own forward side, and Place turns the figure toward the
    // foe. With the foe at 10 and the figure at 12.125, the middle of the area lies at 11.225,
    // between the two.
    f->damager = AddHitArea(root, "Strike", {0.9f, 0.f}, {2.f, 1.6f}, Side::Enemy);
    f->damager->damagerHitEffect = f->damager->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*f->damager, "Sprites/GrnBucciarati/Zip", eng::Color(0.85f, 0.9f, 1.f, 0.8f), 10);
    // The order is the index used by AnimBctAudio: 0 for the rush, 1 for the voice, 2 for the
    // heavy hit and 3 for the slash. Reordering the list would pair the clips with the wrong
    // events.
    f->se = {eng::AudioClip::Load("Audio/Sfx/punchRush"), eng::AudioClip::Load("Audio/Voice/Char09/ultimate"),
             eng::AudioClip::Load("Audio/Sfx/hitHeavy"), eng::AudioClip::Load("Audio/Sfx/slash")};
  });
}

// Builds the spirit under the character and returns its component, which the caller stores in two
// references.
StandGoldE* MakeSpirit(eng::Object& root) {
  eng::Object* spirit =
      AddSpiritSlot(root, {"GoldE", {-0.55f, 0.35f}, "Sprites/GoldE/Idle", {4.f, 4.f}, 4, "Player/GoldE"});
  auto* stand = spirit->Add<StandGoldE>();
  // One executor is shared by the stand and all four hit areas, so the type set in
  // StandGoldE::Spell applies to the areas together. It is made before the loop because each area
  // takes a pointer to it.
  auto* life = spirit->Add<LifeShotExecutor>();
  life->giornoLifeShotPooler = AddPool(*spirit, "LifeShotPool", eng::Templates::Find("Effects/LifeShot"));
  life->artistic = eng::Resources::LoadSprite("Sprites/Effects/LifeShotArt");
  life->se = LoadClips({"Audio/Sfx/hitLight", "Audio/Sfx/hitHeavy"});
  stand->lifeShotExecutor = life;
  for (const HitArea& area : kSpiritAreas) {
    Damager* d = AddHitArea(*spirit, area.name, area.offset, area.size, Side::Enemy);
    // The attacker is the spirit's object, not the child that carries the area.
    d->attacker = spirit;
    d->buffExecutor = life;
    d->damagerHitEffect = d->object().Add<DamagerHitEffectHit>();
    ShowHitArea(*d, "Sprites/GoldE/Fist", kGold, 7);
    // The position in this list carries meaning: the damage table in the stand addresses entries 0
    // to 3, and AnimClearIgnoreList picks 0 and 2. A new area therefore belongs at the end, and
    // initDmg has room for just four.
    stand->damager.emplace_back(d);
  }
  stand->gunnerSummon = AddPool(*spirit, "SnakePool", eng::Templates::Find(kSnake));
  stand->gunnerSummon1 = AddPool(*spirit, "ScorpionPool", eng::Templates::Find(kScorpion));
  return stand;
}

}  // namespace

// Registers the parts first and the character last, since his lambda finds the figure, the tree,
// the bee and the crawlers by path. The leading :: on the last registration is needed: inside this
// member the plain name would mean the member itself, which takes no arguments.
void Giorno::RegisterTemplate() {
  // Ties the name to the behaviour whose OnStateExit calls AssistClipExit.
  eng::StateBehaviours::Register<GiornoAssist>("GiornoAssist");
  RegisterCrawler(kSnake, "Sprites/GrnSnake/Idle", {1.f, 0.5f});
  RegisterCrawler(kScorpion, "Sprites/GrnScorpion/Idle", {1.25f, 0.75f});
  RegisterTree();
  RegisterBee();
  RegisterFigure();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Grn", "Sprites/Grn/Idle", "Player/Grn"});
    // The spirit is built before the Giorno component, which needs the finished stand for its
    // references below.
    StandGoldE* stand = MakeSpirit(root);
    auto* haze = AddChild(root, "Haze")->Add<HazeExecutor>();
    haze->fx = eng::Templates::Find("Effects/Haze");
    auto* assist = root.Add<BucciaratiSpt>();
    // The holder keeps a template and not a figure; the first figure is made when an assist is
    // called.
    assist->bctGO = eng::Templates::Find(kFigure);
    auto* g = root.Add<Giorno>();
    // Both references name the same stand: one gives access to its own methods, the other to what
    // the shared player code expects.
    g->standGoldE = stand;
    g->playerStand = stand;
    g->bucciaratiSpt = assist;
    g->hazeExecutor = haze;
    g->moveAttackBox = AddChild(root, "MoveAttackBox", {2.f, 0.f});
    // Skill52 centres its search on this child, 1.4 ahead of the character. Moving it shifts the
    // reach of the assist.
    g->spellBox = AddChild(root, "SpellBox", {1.4f, 0.f});
    eng::Object* cue = AddChild(root, "MoveAttackCue", {0.f, 1.4f});
    AddLook(*cue, "Sprites/Grn/Cue", {0.75f, 0.75f}, 8);
    g->moveAttackEffect = cue->Add<eng::Animator>("Player/GrnCue");
    g->treePooler = AddPool(root, "TreePool", eng::Templates::Find(kTree));
    // Moves the pool's own object ahead of him and up by half a unit, away from his middle.
    g->treePooler->object().transform().SetLocalPosition(eng::Vec3(1.8f, 0.5f, 0.f));
    // SummonBee makes the bee from this template on its first call and keeps it for later ones.
    g->bee = eng::Templates::Find(kBee);
    g->jumpJumpSE = LoadClips({"Audio/Voice/Char09/attack1", "Audio/Voice/Char09/skill1"});
    g->treeSE = LoadClips({"Audio/Voice/Char09/skill", "Audio/Sfx/spring"});
    g->healSE = eng::AudioClip::Load("Audio/Sfx/heal");
    g->audioAttack = LoadClips({"Audio/Voice/Char09/attack", "Audio/Voice/Char09/attack1"});
    g->audioMoveAttack = LoadClips({"Audio/Voice/Char09/attack", "Audio/Voice/Char09/attack1",
                                    "Audio/Voice/Char09/skill1", "Audio/Voice/Char09/ultimate"});
    g->audioJumpAttack = LoadClips({"Audio/Voice/Char09/attack"});
    g->audioSpell = LoadClips({"Audio/Voice/Char09/ultimate"});
    // AnimSpellAirEnter plays entry 0, so this list needs at least one clip for the assist to be
    // heard.
    g->audioSpellAir = LoadClips({"Audio/Voice/Char09/skill1"});
    g->audioDamage = LoadClips({"Audio/Voice/Char09/hurt"});
    g->audioDamageL = LoadClips({"Audio/Voice/Char09/hurt"});
    g->audioDeath = LoadClips({"Audio/Voice/Char09/death"});
    g->audioVictory = LoadClips({"Audio/Voice/Char09/victory"});
    g->audioVictoryPerfect = LoadClips({"Audio/Voice/Char09/victory"});
    g->artistic = eng::Resources::LoadSprite("Sprites/GoldE/Victory");
    g->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// The comma expression runs the registration and then yields true, so the templates are registered
// while the program's static objects are set up, with no explicit call elsewhere.
const bool kRegistered = (Giorno::RegisterTemplate(), true);
}  // namespace
