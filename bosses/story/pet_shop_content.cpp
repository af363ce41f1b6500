// Object templates of the stage-17 boss: the ice bird with its aimed shot, its two slowing
// spawners and their shards, the frost puff of its shooting points, the icicles of the low pass
// and the frozen ledges its spell leaves over the stage.
#include <string>

#include "bosses/story/ai_pet_shop.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace {
constexpr const char* kIceShot = "Bullets/PetShopIceShot";
constexpr const char* kShard = "Bullets/PetShopShard";
constexpr const char* kPuff = "Effects/PetShopFrostPuff";
constexpr const char* kIcicle = "Bullets/PetShopIcicle";
constexpr const char* kFrost = "Effects/PetShopFrostTiles";
constexpr const char* kSprites = "Sprites/Boss/Story17/";

void RegisterShots() {
  RegisterTemplate(kIceShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Boss/Story17/IceShot", 0.35f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 12.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
  RegisterTemplate(kShard, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Boss/Story17/Shard", 0.25f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 2.f;
    b->Speed = 10.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
  // A puff of frost at the beak as it shoots; only a picture.
  RegisterTemplate(kPuff, [](eng::Object& root, const TemplateParams&) {
    AddLook(root, "Sprites/Boss/Story17/Puff", {1.5f, 1.5f}, 21);
    root.Add<Bullet>()->dur = 0.3f;
  });
  // An icicle that bursts up out of the floor where its marker showed, hits once and melts.
  RegisterTemplate(kIcicle, [](eng::Object& root, const TemplateParams&) {
    root.SetName("PetShopIcicle");
    root.SetTag("Bullet");
    root.SetLayer(SideLayer(Side::Enemy));
    eng::Object* spike = AddChild(root, "Spike", {0.f, 1.5f});
    AddLook(*spike, "Sprites/Boss/Story17/Icicle", {1.5f, 3.f}, 21);
    auto* d = spike->Add<Damager>();
    d->size = {1.1f, 2.6f};
    d->Layers = SideMask(Side::Player);
    d->attacker = &root;
    root.Add<DamagerSetDmg>()->damager = d;
    root.Add<Bullet>()->dur = 0.6f;
  });
}

// The spell's frozen stage: two ice ledges over the floor, within a double jump, from which the
// bird can be met higher up, and a sheet of frost along the ground.
void RegisterFrost() {
  RegisterTemplate(kFrost, [](eng::Object& root, const TemplateParams&) {
    root.SetName("PetShopFrostTiles");
    const int layer = eng::Layers::NameToLayer("Platforms");
    for (float x : {6.f, 19.f}) {
      eng::Object* ledge = AddChild(root, "IceLedge", {x, 8.f});
      ledge->SetLayer(layer);
      ledge->Add<eng::BoxCollider>(eng::Vec2(3.f, 0.5f));
      AddLook(*ledge, "Sprites/Boss/Story17/IceLedge", {3.f, 0.5f}, 2);
    }
    AddLook(*AddChild(root, "Frost", {13.f, 3.1f}), "Sprites/Boss/Story17/Frost", {35.f, 0.4f}, 2);
  });
}

GunnerVelocityNova* IceGun(eng::Object& root, const char* name, eng::Vec2 offset) {
  eng::Object* o = AddChild(root, name, offset);
  return AddSpawner<GunnerVelocityNova>(*o, eng::Templates::Find(kShard), std::string(name) + "Pool");
}

void RegisterBoss() {
  RegisterTemplate(AIPetShop::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("PetShop");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, std::string(kSprites) + "Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/PetShop");
    // It flies through walls and past the player: a solid body would shove the player off stage.
    root.Add<eng::BoxCollider>(eng::Vec2(1.6f, 1.4f), eng::Vec2(0.f, 0.3f))->SetTrigger(true);
    auto* a = root.Add<AIPetShop>();
    a->isFacingRight = false;
    // The high shot: three in a fan at the player.
    eng::Object* beak = AddChild(root, "GunnerAttack", {0.9f, 0.3f});
    auto* attack = AddSpawner<GunnerVelocityDmg>(*beak, eng::Templates::Find(kIceShot), "IceShotPool");
    attack->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    attack->raycastAccurate = 3;
    attack->angleDistance = 10;
    a->gunnerAttack = attack;
    a->attackArtistic = eng::Resources::LoadSprite(std::string(kSprites) + "Art");
    eng::Object* puff = AddChild(root, "GunnerEffect", {0.9f, 0.3f});
    auto* effect = puff->Add<GunnerPosition>();
    effect->objectPooler = AddPool(*puff, "PuffPool", eng::Templates::Find(kPuff));
    a->gunnerEffect = effect;
    GunnerVelocityNova* aimed = IceGun(root, "GunnerBullet", {0.9f, 0.3f});
    aimed->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    aimed->raycastAccurate = 3;
    aimed->angleDistance = 12;
    a->gunnerBullet = aimed;
    // Near the player the ice goes down and forwards in a wide fan instead.
    GunnerVelocityNova* angled = IceGun(root, "GunnerBulletAngle", {0.9f, 0.3f});
    angled->shootAngle = -40;
    angled->raycastAccurate = 3;
    angled->angleDistance = 20;
    a->gunnerBulletAngle = angled;
    a->novaExecutor = root.Add<NovaExecutor>();
    // Shooting points of the swoop: the beak, then under the wings.
    a->moveAttackShootPoint = {AddChild(root, "ShootPointBeak", {1.f, 0.3f}),
                               AddChild(root, "ShootPointWing", {0.2f, -0.5f})};
    a->jumpJumpArtistic = eng::Resources::LoadSprite(std::string(kSprites) + "Marker");
    a->jumpJumpPooler = AddPool(root, "IciclePool", eng::Templates::Find(kIcicle));
    a->spellTilemap = eng::Templates::Find(kFrost);
    // Voices: intro, death, spell, attack cue; the icicles' crack.
    a->bossSE = LoadClips({"Audio/Voice/Boss17/intro", "Audio/Voice/Boss17/death", "Audio/Voice/Boss17/spell",
                           "Audio/Voice/Boss17/action", "Audio/Sfx/ice"});
  });
}
}  // namespace

void AIPetShop::RegisterTemplates() {
  RegisterShots();
  RegisterFrost();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIPetShop::RegisterTemplates(), true);
}  // namespace
