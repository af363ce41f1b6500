/*
 * Builds the common effects and their managers in code, as functions registered under resource
 * paths that add components to the root object they are handed. Registering only stores these
 * functions. Pools appear when a manager's function runs: it calls AddPool, which looks up the
 * effect's template by path, so the effects have to be registered by then. RegisterCoreContent is
 * the single entry and guards the whole set against a second run.
 */
#include "core/core_content.h"

#include <string>

#include "core/artistic_gunner.h"
#include "core/combat_content.h"
#include "core/common_effect_gunner.h"
#include "core/gunner_velocity.h"
#include "core/state_behaviours.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace {

// An effect that plays its controller's frames once and goes back to its pool.
void RegisterEffect(const std::string& name, int sortingOrder) {
  // Captured by value, since the function outlives this call and name is only a reference to the
  // caller's string. "Hit" gives the template "Effects/Hit", the first sprite
  // "Sprites/Effects/Hit_0" and the controller "Effects/Hit".
  eng::Templates::Register("Effects/" + name, [name, sortingOrder](eng::Object& root, const nlohmann::json&) {
    auto* sr = root.Add<eng::SpriteRenderer>();
    sr->SetSprite("Sprites/Effects/" + name + "_0");
    sr->SetSortingOrder(sortingOrder);
    root.Add<eng::Animator>("Effects/" + name);
  });
}

// An animated effect's controller (and the pictures it shows) is read when its pool is made, with
// the scene, rather than mid-fight when the pool makes its first copy.
enum class Animated { No, Yes };

SimpleObjectPooler* AddPool(eng::Object& root, const std::string& name, const std::string& templatePath,
                            Animated animated = Animated::Yes) {
  // One path serves as both controller and template name, so an animated effect must keep the two
  // equal.
  if (animated == Animated::Yes) eng::Resources::LoadController(templatePath);
  eng::Object* holder = eng::CreateObject("Pool" + name);
  holder->SetParent(&root);
  auto* pool = holder->Add<SimpleObjectPooler>();
  pool->GameObjectToPool = eng::Templates::Find(templatePath);
  return pool;
}

void RegisterTemplates() {
  for (const char* n : {"Jump", "Ground", "Dash", "Hit", "Death", "Death2", "IceBroken", "Smoke"})
    RegisterEffect(n, 20);

  eng::Templates::Register("Effects/Ghost", [](eng::Object& root, const nlohmann::json&) {
    auto* sr = root.Add<eng::SpriteRenderer>();
    sr->SetSortingOrder(-1);  // behind the fighter it copies
    root.Add<eng::Animator>("Effects/Ghost");
  });

  eng::Templates::Register("Effects/RockmanIntro", [](eng::Object& root, const nlohmann::json&) {
    auto* beam = root.Add<RockmanIntro>();
    // Two stacked sprites with sorting orders 20 and 21. They sit on children while the animator
    // sits on the root, so the component is given references to both.
    for (int i = 0; i < 2; ++i) {
      eng::Object* part = eng::CreateObject("Part" + std::to_string(i));
      part->SetParent(&root);
      auto* sr = part->Add<eng::SpriteRenderer>();
      sr->SetSortingOrder(20 + i);
      beam->part[i] = sr;
    }
    beam->anim = root.Add<eng::Animator>("Effects/RockmanIntro");
  });

  eng::Templates::Register("Effects/StunBar", [](eng::Object& root, const nlohmann::json&) {
    auto* bg = root.Add<eng::SpriteRenderer>();
    bg->SetSprite("Sprites/Effects/StunBarBack");
    bg->SetSortingOrder(30);
    eng::Object* fill = eng::CreateObject("Fill");
    fill->SetParent(&root);
    fill->transform().SetLocalPosition(eng::Vec3(0, 0, 0));
    auto* fr = fill->Add<eng::SpriteRenderer>();
    fr->SetSprite("Sprites/Effects/StunBarFill");
    fr->SetSortingOrder(31);
    // The slider is the fill child, not the root, so the back sprite stays separate from what the
    // bar changes. Order 31 draws the fill over the back at 30.
    root.Add<StunBar>()->slider = fill;
  });

  eng::Templates::Register("Effects/ArtisticCell", [](eng::Object& root, const nlohmann::json&) {
    auto* sr = root.Add<eng::SpriteRenderer>();
    sr->SetSortingOrder(25);
    root.Add<ArtisticCell>()->spriteRenderer = sr;
  });

  eng::Templates::Register("Managers/CommonEffectGunner", [](eng::Object& root, const nlohmann::json&) {
    auto* g = root.Add<CommonEffectGunner>();
    g->poolerJump = AddPool(root, "Jump", "Effects/Jump");
    g->poolerGround = AddPool(root, "Ground", "Effects/Ground");
    g->poolerDash = AddPool(root, "Dash", "Effects/Dash");
    g->poolerGhost = AddPool(root, "Ghost", "Effects/Ghost");
    g->poolerHit = AddPool(root, "Hit", "Effects/Hit");
    g->poolerDeath = AddPool(root, "Death", "Effects/Death");
    g->poolerDeath2 = AddPool(root, "Death2", "Effects/Death2");
    g->poolerIceBroken = AddPool(root, "IceBroken", "Effects/IceBroken");
    g->seIceBroken = eng::AudioClip::Load("Audio/iceBroken");
    g->poolerRockmanIntro = AddPool(root, "RockmanIntro", "Effects/RockmanIntro");
    // The bar's template adds no animator, so there is no controller to read ahead.
    g->poolerStunBar = AddPool(root, "StunBar", "Effects/StunBar", Animated::No);
    eng::Object* smoke = eng::CreateObject("GunnerSmoke");
    smoke->SetParent(&root);
    auto* gun = smoke->Add<GunnerVelocity>();
    // This pool hangs under the smoke object instead of the manager's root, next to the component
    // that uses it.
    gun->objectPooler = AddPool(*smoke, "Smoke", "Effects/Smoke");
    g->gunnerSmoke = gun;
    eng::Object* dyn = eng::CreateObject("DynamicPools");
    dyn->SetParent(&root);
    g->_dynamicPoolsParent = dyn;
  });

  eng::Templates::Register("Managers/ArtisticGunner", [](eng::Object& root, const nlohmann::json&) {
    auto* g = root.Add<ArtisticGunner>();
    // The cell's template sets neither sprite nor controller, only the renderer reference, hence
    // no preloading here either.
    g->objectPooler = AddPool(root, "Artistic", "Effects/ArtisticCell", Animated::No);
  });
}

}  // namespace

void RegisterCoreContent() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call arriving from inside them returns at once instead of
  // starting over.
  done = true;
  RegisterCoreStateBehaviours();
  RegisterTemplates();
  RegisterCombatContent();
}
