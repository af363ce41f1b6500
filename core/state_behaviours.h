#pragma once
// Animator state behaviours: the link from animation assets to enemy decisions, the player's
// skill brackets, sounds and the lifetime of effect objects. Registered by name.
#include "engine/anim/state_behaviour.h"
#include "engine/audio/audio_clip.h"

class AIAutoDecision : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};

class PlayerSpell : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

class PlayerSpellAir : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

// {"name": "PlaySE", "params": {"Sfx": "Audio/..."}}
class PlaySE : public eng::StateBehaviour {
 public:
  eng::AudioClip Sfx;
  void Configure(const nlohmann::json& params) override;
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};

class ActiveFalse : public eng::StateBehaviour {
 public:
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

class AutoDestroy : public eng::StateBehaviour {
 public:
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

// Registers the six behaviours; safe to call more than once.
void RegisterCoreStateBehaviours();
