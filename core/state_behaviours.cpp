/*
 * Small reactions that run when an animator enters or leaves a state: they pass the moment on to
 * the fighter, play a sound, or remove the animated object. The behaviours keep no pointer to a
 * fighter; those that need one look it up from the animator on each call.
 * RegisterCoreStateBehaviours ties the classes to their names.
 */
#include "core/state_behaviours.h"

#include <nlohmann/json.hpp>

#include "characters/player_control.h"
#include "core/ai.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"

void AIAutoDecision::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  // Searched upwards, so the animator may sit on a child of the fighter.
  if (AI* ai = animator.object().GetInParents<AI>()) ai->AutoDecision();
}

void PlayerSpell::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (auto* pc = animator.object().GetInParents<PlayerControl>()) pc->PlayerSpell(true);
}
// Takes back the true sent on entry.
void PlayerSpell::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (auto* pc = animator.object().GetInParents<PlayerControl>()) pc->PlayerSpell(false);
}

void PlayerSpellAir::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (auto* pc = animator.object().GetInParents<PlayerControl>()) pc->PlayerSpellAir(true);
}
void PlayerSpellAir::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (auto* pc = animator.object().GetInParents<PlayerControl>()) pc->PlayerSpellAir(false);
}

void PlaySE::Configure(const nlohmann::json& params) {
  // A missing or non-text Sfx is no error: the clip is left as it was, and OnStateEnter plays
  // nothing while it is unset.
  if (params.is_object() && params.contains("Sfx") && params["Sfx"].is_string())
    Sfx = eng::AudioClip::Load(params["Sfx"].get<std::string>());
}

void PlaySE::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (!Sfx) return;
  eng::Vec3 p = animator.object().transform().position();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(Sfx, eng::Vec2(p.x, p.y));
}

void ActiveFalse::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  // A pooled object becomes free for reuse this way, whereas AutoDestroy ends it for good.
  animator.object().SetActive(false);
}

void AutoDestroy::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  eng::Destroy(&animator.object());
}

void RegisterCoreStateBehaviours() {
  // The string is separate from the class name, so a renamed class can keep its key.
  eng::StateBehaviours::Register<AIAutoDecision>("AIAutoDecision");
  eng::StateBehaviours::Register<PlayerSpell>("PlayerSpell");
  eng::StateBehaviours::Register<PlayerSpellAir>("PlayerSpellAir");
  eng::StateBehaviours::Register<PlaySE>("PlaySE");
  eng::StateBehaviours::Register<ActiveFalse>("ActiveFalse");
  eng::StateBehaviours::Register<AutoDestroy>("AutoDestroy");
}
