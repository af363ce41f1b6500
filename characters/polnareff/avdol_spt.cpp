/*
 * Plays one of two animations for a summoned helper and lets the clip's events do the rest. Play
 * stores the facing first, and the fire events later shoot to that side, each from its own gunner.
 * Sound events also open a dialogue line.
 */
#include "characters/polnareff/avdol_spt.h"

#include "core/gunner_velocity.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/dialogue_box.h"

namespace {
constexpr int kFirstLine = 370;
// Each shot adds a random part of up to kFanWidth, so the two fans start at 150 and 30.
constexpr int kBackFan = 150;
constexpr int kFrontFan = 30;
constexpr int kFanWidth = 30;
}  // namespace

AvdolSpt::AvdolSpt() {
  BindMethod("AnimAudio", &AvdolSpt::AnimAudio);
  BindMethod("AnimFire", &AvdolSpt::AnimFire);
  BindMethod("AnimFire1", &AvdolSpt::AnimFire1);
}

void AvdolSpt::Play(const char* state, bool facing) {
  isFacingRight = facing;
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play(state);
}

void AvdolSpt::AvdolSummon(bool _isFacingRight) {
  Play("combo", _isFacingRight);
}

void AvdolSpt::AvdolSpell(bool _isFacingRight) {
  Play("spell", _isFacingRight);
}

void AvdolSpt::AnimAudio(int i) {
  // Only three events have a dialogue line.
  if (i < 0 || i > 2) return;
  SoundManager* sm = SoundManager::Instance();
  const eng::AudioClip* clip = static_cast<size_t>(i) < se.size() && se[static_cast<size_t>(i)]
                                   ? &se[static_cast<size_t>(i)]
                                   : nullptr;
  if (sm && clip) {
    // The middle sound is played at the helper's position, the other two as player audio.
    if (i == 1) {
      const eng::Vec3 p = transform().position();
      sm->PlaySE(*clip, {p.x, p.y});
    } else {
      sm->PlayPlayerAudio(*clip);
    }
  }
  if (DialogueBox* box = DialogueBox::Instance()) box->StartDialogue(kFirstLine + i);
}

void AvdolSpt::AnimFire() {
  if (GunnerVelocity* g = gunnerFire.get()) {
    g->shootAngle = kBackFan + eng::Random::Range(0, kFanWidth);
    g->Fire(isFacingRight, nullptr);
  }
}

void AvdolSpt::AnimFire1() {
  if (GunnerVelocity* g = gunnerFire1.get()) {
    g->shootAngle = kFrontFan + eng::Random::Range(0, kFanWidth);
    g->Fire(isFacingRight, nullptr);
  }
}
