// Object templates of the stage-18 boss: the void-swallowing servant with his punch and the hit of
// his vanished strikes, and the six bricks of his arena that his sweep breaks.
#include <string>

#include "bosses/story/ai_vanilla_ice.h"
#include "core/damager.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace {
constexpr const char* kBrick = "Props/VanillaIceBrick";
constexpr const char* kTunnel = "Props/VanillaIceTunnel";
constexpr const char* kSprites = "Sprites/Boss/Story18/";

std::string BrickName(int i) {
  return "VanillaIceBrick" + std::to_string(i);
}

// A brick of the arena's masonry: drawn only (over the ground where it sits in the floor), nothing
// stands on it, so breaking one never opens a
// hole under the player.
void RegisterBrick() {
  RegisterTemplate(kBrick, [](eng::Object& root, const TemplateParams& params) {
    root.SetName(BrickName(params.Int("index", 0)));
    AddLook(root, std::string(kSprites) + "Brick", {1.5f, 1.5f}, 2);
  });
  // A stretch of the dark passage under the floor, drawn over the ground.
  RegisterTemplate(kTunnel, [](eng::Object& root, const TemplateParams& params) {
    root.SetName("VanillaIceTunnel");
    AddLook(root, std::string(kSprites) + "Tunnel", params.Vec2("size", {1.f, 1.f}), 2);
  });
}

void RegisterBoss() {
  RegisterTemplate(AIVanillaIce::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("VanillaIce");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, std::string(kSprites) + "Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/VanillaIce");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* a = root.Add<AIVanillaIce>();
    a->isFacingRight = false;
    a->attackDamager = AddHitArea(root, "AttackDamager", {1.f, 0.f}, {2.2f, 2.f}, Side::Player);
    // The void he travels in: a ball about his size.
    a->spellDamager = AddHitArea(root, "SpellDamager", {0.f, 0.f}, {2.f, 2.f}, Side::Player);
    a->jumpAttackArtistic = eng::Resources::LoadSprite(std::string(kSprites) + "Warning");
    a->spellArtistic = eng::Resources::LoadSprite(std::string(kSprites) + "Crack");
    // Bricks are placed before him in his map.
    for (int i = 0; i < AIVanillaIce::kBricks; ++i) {
      eng::Object* b = eng::FindByName(BrickName(i));
      if (!b) eng::Log::WarningOnce("VanillaIce.brick" + std::to_string(i), "VanillaIce: no " + BrickName(i));
      a->brick[static_cast<size_t>(i)] = b;
    }
    // Intro, death, death to character 2, intro to character 2, the sweep, a brick breaking.
    a->bossSE = LoadClips({"Audio/Voice/Boss18/intro", "Audio/Voice/Boss18/death", "Audio/Voice/Boss18/phase",
                           "Audio/Voice/Boss18/intro1", "Audio/Voice/Boss18/spell", "Audio/Sfx/iceBreak"});
  });
}
}  // namespace

void AIVanillaIce::RegisterTemplates() {
  RegisterBrick();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIVanillaIce::RegisterTemplates(), true);
}  // namespace
