// The "Player/Kak" template: character 1 with his ranged spirit and its two spawners, the turret
// and turret-bullet pools with their drop points, the mine layer, the vine assist, the slam's hit
// area and the barrage's drop points; also his bullets, mine, vine figure and web.
#include <array>

#include "characters/kakyoin/hermit_purple.h"
#include "characters/kakyoin/kakyoin.h"
#include "characters/kakyoin/kakyoin_emerald.h"
#include "characters/kakyoin/mines.h"
#include "characters/kakyoin/stand_h_green.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"

namespace {

constexpr const char* kTemplatePath = "Player/Kak";
constexpr const char* kBullet = "Bullets/HGreenBullet";
constexpr const char* kBulletM = "Bullets/HGreenBulletM";
constexpr const char* kMine = "Player/KakMine";
constexpr const char* kVine = "Player/KakVine";
constexpr const char* kWeb = "Effects/KakWeb";
constexpr eng::Color kGreen{0.45f, 1.f, 0.6f, 0.8f};

// The double jump drops one turret behind him and, with the pick, one above.
constexpr std::array<eng::Vec2, 2> kJumpDrops{{{-0.8f, 0.2f}, {0.6f, 1.4f}}};
// Barrage drop points around the camera centre (the first is the centre itself), low over the floor.
constexpr std::array<eng::Vec2, 5> kBarrageDrops{
    {{-6.f, -2.f}, {-3.f, -1.f}, {3.f, -1.f}, {6.f, -2.f}, {0.f, -3.f}}};

// Clears itself away once the barrage's picture has been seen.
class KakWeb : public eng::Component {
 public:
  // The same two seconds as Kakyoin::kBarrageTime, but counted from the web's own appearance. The
  // numbers are not linked, so a longer barrage needs both changed.
  eng::Wait wfs{2.f};
  void OnEnable() override { StartRoutine(Fade()); }

 private:
  // The web is instantiated afresh for each barrage and has no pool to return to, so it is
  // destroyed, where the vine figure is merely switched off.
  eng::Routine Fade() {
    co_await wfs;
    eng::Destroy(&object());
  }
};

// The builder runs after this function has returned, so it captures by value. For the path and
// sprite that copies just the pointer, so callers must pass strings that live on, such as
// literals.
void RegisterShot(const char* path, const char* sprite, float radius, float speed) {
  RegisterTemplate(path, [=](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Player, sprite, radius);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 1.2f;
    b->Speed = speed;
    root.Add<BulletHit>();
  });
}

void RegisterMine() {
  RegisterTemplate(kMine, [](eng::Object& root, const TemplateParams&) {
    root.SetName("KakMine");
    root.SetLayer(SideLayer(Side::Player));
    // The charge lies on the floor; its trigger area stands a unit above it, at body height.
    AddLook(*AddChild(root, "Look", {0.f, -0.75f}), "Sprites/KakMine/Idle", {1.f, 0.5f}, 6);
    // Bursts under the first foe to step on it (the burst is the common death effect).
    auto* d = root.Add<Damager>();
    d->size = eng::Vec2(1.2f, 1.6f);
    // Only the enemy side's layers are hit, so the player can stand on his own mine.
    d->Layers = SideMask(Side::Enemy);
    root.Add<BulletHit>();
    root.Add<MineFuse>();
  });
}

void RegisterVine() {
  RegisterTemplate(kVine, [](eng::Object& root, const TemplateParams&) {
    root.SetName("KakVine");
    AddLook(root, "Sprites/KakVine/Idle", {1.5f, 2.25f}, 4);
    // Must stay the figure's first child, because SetJos() takes children().front() as the vine.
    // The x offset and the size are just starting values: for a foe 4 units away SetJos() makes
    // the vine 4.5 long and centres it at 2.25. The height of 0.3 is kept.
    eng::Object* vine = AddChild(root, "Vine", {0.5f, 0.3f});
    AddLook(*vine, "Sprites/KakVine/Vine", {1.f, 0.5f}, 5);
    root.Add<eng::Animator>("Player/KakVine");
    root.Add<HermitPurpleFigure>();
  });
}

void RegisterWeb() {
  RegisterTemplate(kWeb, [](eng::Object& root, const TemplateParams&) {
    root.SetName("KakWeb");
    AddLook(root, "Sprites/KakWeb/Idle", {20.f, 11.f}, 30)->SetColor(eng::Color(1.f, 1.f, 1.f, 0.6f));
    root.Add<KakWeb>();
  });
}

// Offsets below are in the spirit's frame, not the player's. The spirit hovers at {-0.55, 0.35},
// so the first muzzle at {0.9, 0.3} ends up at {0.35, 0.65} from the player, just ahead of him.
StandHGreen* MakeSpirit(eng::Object& root) {
  eng::Object* spirit =
      AddSpiritSlot(root, {"HGreen", {-0.55f, 0.35f}, "Sprites/HGreen/Idle", {4.f, 4.f}, 4, "Player/HGreen"});
  auto* stand = spirit->Add<StandHGreen>();
  for (eng::Vec2 at : {eng::Vec2(0.9f, 0.3f), eng::Vec2(0.9f, -0.1f)})
    stand->AttackTransform.emplace_back(AddChild(*spirit, "Muzzle", at));
  eng::Object* small = AddChild(*spirit, "Gunner", {0.9f, 0.3f});
  // Each gunner draws from a pool of its own, so small and big bullets never mix. The lookup by
  // path needs the bullet templates to be registered before a player is built.
  stand->gunnerBullet = AddSpawner<GunnerVelocityDmg>(*small, eng::Templates::Find(kBullet), "BulletPool");
  eng::Object* big = AddChild(*spirit, "GunnerM", {0.9f, 0.1f});
  stand->gunnerBulletM = AddSpawner<GunnerVelocityDmg>(*big, eng::Templates::Find(kBulletM), "BulletMPool");
  return stand;
}

}  // namespace

// Within this member the plain name RegisterTemplate means the member itself, so the free function
// is called with a leading ::. The helpers above sit outside the class and need no such prefix.
void Kakyoin::RegisterTemplate() {
  RegisterShot(kBullet, "Sprites/HGreen/Bullet", 0.2f, 18.f);
  RegisterShot(kBulletM, "Sprites/HGreen/BulletM", 0.45f, 14.f);
  RegisterMine();
  RegisterVine();
  RegisterWeb();
  ::RegisterTemplate(kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    AddPlayerBody(root, {"Kakyoin", "Sprites/Kak/Idle", "Player/Kak"});
    StandHGreen* stand = MakeSpirit(root);
    eng::Object* slam = AddChild(root, "RoadRoller", {0.f, -0.2f});
    // Starts switched off, so the area can't strike before the slam turns it on.
    slam->SetActive(false);
    auto* slamHit = slam->Add<Damager>();
    slamHit->size = eng::Vec2(5.f, 3.f);
    slamHit->Layers = SideMask(Side::Enemy);
    // Names the player as the attacker rather than the child object that carries the area.
    slamHit->attacker = &root;
    ShowHitArea(*slamHit, "Sprites/Kak/RoadRoller", kGreen, 7);
    auto* mines = root.Add<Mines>();
    mines->minesPooler = AddPool(root, "MinePool", eng::Templates::Find(kMine));
    eng::Object* vine = AddChild(root, "HermitPurple");
    auto* hermit = vine->Add<HermitPurple>();
    hermit->jos = AddPool(*vine, "VinePool", eng::Templates::Find(kVine));
    auto* k = root.Add<Kakyoin>();
    // The same spirit is stored twice: standHGreen gives this class its own type, while
    // playerStand is the general one.
    k->standHGreen = stand;
    k->playerStand = stand;
    // The link back can only be set here, since the spirit is built before the Kakyoin component
    // exists.
    stand->kakyoin = k;
    k->mines = mines;
    k->hermitPurple = hermit;
    // The order counts: AnimJumpJump() uses index 0 freely and index 1 only with the pick.
    for (eng::Vec2 at : kJumpDrops) k->JJTransform.emplace_back(AddChild(root, "JumpDrop", at));
    k->pollerEmerald = AddPool(root, "EmeraldPool", eng::Templates::Find(KakyoinEmerald::kPlayerTemplate));
    // All his turrets share this one bullet pool, which SummonEmerald() hands to each of them.
    k->pollerBullet = AddPool(root, "EmeraldBulletPool", eng::Templates::Find(KakyoinEmerald::kPlayerBullet));
    // Centred 4.5 ahead with a search box 8 wide, it covers 0.5 to 8.5 units in front of him, so a
    // foe behind him is not found.
    k->spellBox = AddChild(root, "SpellBox", {4.5f, 0.f});
    // The centre goes in first and the five drops become its children, giving indices 0 to 5.
    // AnimSpellAir() relies on both facts: it moves index 0 and the rest follow. With the centre
    // at (10, 3) and the player unturned, the drop at {-6, -2} lands at (4, 1).
    eng::Object* centre = AddChild(root, "SpellPoints");
    k->spellPoints.emplace_back(centre);
    for (eng::Vec2 at : kBarrageDrops) k->spellPoints.emplace_back(AddChild(*centre, "SpellPoint", at));
    k->roadRollerDmg = slamHit;
    k->Web = eng::Templates::Find(kWeb);
    k->artistic = eng::Resources::LoadSprite("Sprites/HGreen/JumpArt");
    k->spellAirArtistic = eng::Resources::LoadSprite("Sprites/HGreen/SpellAirArt");
    k->roadRoller = eng::AudioClip::Load("Audio/Sfx/explosion");
    // AnimComboAudio() plays these by index, so their order must follow the dialogue lines.
    k->comboAudio =
        LoadClips({"Audio/Voice/Char01/attack1", "Audio/Voice/Char01/skill1", "Audio/Voice/Char01/ultimate"});
    k->audioAttack = LoadClips({"Audio/Voice/Char01/attack", "Audio/Voice/Char01/attack1"});
    k->audioMoveAttack = LoadClips({"Audio/Voice/Char01/attack1"});
    k->audioJumpAttack = LoadClips({"Audio/Voice/Char01/attack"});
    k->audioSpell = LoadClips({"Audio/Voice/Char01/skill"});
    // The order is fixed by the callers: EmeraldSplash() plays index 0 and RoadRoller() index 1.
    k->audioSpellAir = LoadClips({"Audio/Voice/Char01/ultimate", "Audio/Voice/Char01/skill1"});
    k->audioDamage = LoadClips({"Audio/Voice/Char01/hurt"});
    k->audioDamageL = LoadClips({"Audio/Voice/Char01/hurt"});
    k->audioDeath = LoadClips({"Audio/Voice/Char01/death"});
    k->audioVictory = LoadClips({"Audio/Voice/Char01/victory"});
    k->audioVictoryPerfect = LoadClips({"Audio/Voice/Char01/victory"});
    k->victoryBgm = eng::AudioClip::Load("Bgm/Placeholder/victory");
  });
}

namespace {
// The order in which source files run such initialisers is not fixed, and the turret templates are
// registered in another one. That does no harm, because the lookups by path sit inside the builder
// and wait until a player is built.
const bool kRegistered = (Kakyoin::RegisterTemplate(), true);
}  // namespace
