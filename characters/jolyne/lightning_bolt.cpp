/*
 * Two assists share this code. LightningBolt poses a standing figure and, on its own animation
 * events, drops pooled bolts on a foe in view; JotaroSpt creates the air figure once and sends it
 * to the target on later casts. In both, damage is worked out ahead in SetDmg and handed over when
 * a strike is set up. Sound and dialogue are keyed by the integer argument of the animation
 * events.
 */
#include "characters/jolyne/lightning_bolt.h"

#include <array>

#include "characters/jolyne/jolyne.h"
#include "core/bullet.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/dialogue_box.h"

namespace {

void Line(int id) {
  if (DialogueBox* box = DialogueBox::Instance()) box->StartDialogue(id);
}

// An index past the end or an empty clip is silent, so a short clip list does no harm.
void PlayVoiceOf(const std::vector<eng::AudioClip>& clips, size_t i) {
  if (i >= clips.size() || !clips[i]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(clips[i]);
}

void PlaySoundOf(const std::vector<eng::AudioClip>& clips, size_t i, const eng::Transform& at) {
  if (i >= clips.size() || !clips[i]) return;
  const eng::Vec3 p = at.position();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(clips[i], {p.x, p.y});
}

// The lines of the lightning figure, by event argument.
constexpr int kWetLines[] = {350, 351, 352, 353, 354};
// The lines of the striking figure, by event argument.
constexpr int kJotLines[] = {340, 341, 342};

}  // namespace

// ---- lightning ----

LightningBolt::LightningBolt() {
  BindMethod("AnimFire", &LightningBolt::AnimFire);
  BindMethod("AnimWetJlnAudio", &LightningBolt::AnimWetJlnAudio);
}

// Rounded here, once per attack change, so bolts dropped afterwards carry the same whole number.
// Half-even rounding takes 2.5 to 2 and 3.5 to 4.
void LightningBolt::SetDmg(float atk) {
  lightningDmg = RoundDamage(atk * kFactor, Rounding::HalfEven);
}

void LightningBolt::SummonCombo(eng::Vec2 playerV2) {
  Summon(playerV2, "Combo", true);
}

void LightningBolt::SummonSpell(eng::Vec2 playerV2) {
  Summon(playerV2, "Spell", false);
}

void LightningBolt::Summon(eng::Vec2 playerV2, const char* state, bool isFirst) {
  // The figure is made on the first cast; later casts move and replay the same object.
  if (!wet && wetGO) wet = eng::Instantiate(wetGO, eng::Vec3(playerV2, 0.f));
  wetV2 = playerV2 + eng::Vec2(-kBehind, 0.f);
  if (eng::Object* w = wet.get()) {
    w->transform().SetPosition(eng::Vec3(wetV2, 0.f));
    w->SetActive(true);
    if (eng::Animator* a = w->Get<eng::Animator>()) a->Play(state);
  }
  // The caller's own animator plays the state of the same name, and its events drive AnimFire and
  // AnimWetJlnAudio.
  if (eng::Animator* a = anim.get()) a->Play(state);
  // Kept for AnimWetJlnAudio, which speaks some of its lines only in the combo version.
  first = isFirst;
}

void LightningBolt::AnimFire() {
  cameraV2 = Jolyne::CameraCentre();
  // Room for one collider is enough: a single foe in view decides where the bolt falls.
  std::array<eng::Collider*, 1> found{};
  const int n =
      eng::Physics::OverlapArea(cameraV2 + eng::Vec2(-kViewHalf.x, kViewHalf.y),
                                cameraV2 + eng::Vec2(kViewHalf.x, -kViewHalf.y), TargetLayerMask, found);
  _raycast = n > 0 ? found[0] : nullptr;
  SimpleObjectPooler* pool = lightningPooler.get();
  lightningGO = pool ? pool->GetPooledGameObject() : nullptr;
  eng::Vec2 from;
  // A foe gives the aim point; with nobody in view the bolt falls at this object's own position.
  if (eng::Collider* c = _raycast.get()) {
    const eng::Vec3 p = c->object().transform().position();
    from = {p.x, p.y};
  } else {
    const eng::Vec3 p = transform().position();
    from = {p.x, p.y};
  }
  const eng::RaycastHit hit =
      eng::Physics::Raycast(from, {0.f, -1.f}, kGroundRay, eng::Layers::GetMask({"Platforms"}));
  // With no floor within reach the bolt strikes where it was aimed, not at the world's zero height.
  platformsV2 = hit.collider ? hit.point : from;
  eng::Object* bolt = lightningGO.get();
  if (!bolt) return;
  // The x comes from the aim and the y from the floor: a foe at (4, 3) above a floor at -2 is
  // struck by a bolt standing at (4, -2).
  bolt->transform().SetPosition(eng::Vec3(from.x, platformsV2.y, 0.f));
  // Damage and lifetime are set before the bolt is activated, so a reused one does not go live
  // with values from its last use.
  if (DamagerSetDmg* d = bolt->Get<DamagerSetDmg>()) d->SetDmg(lightningDmg);
  if (Bullet* b = bolt->Get<Bullet>()) b->ResetDur();  // a reused bolt gets its whole flash again
  bolt->SetActive(true);
}

void LightningBolt::Voice(size_t i) {
  PlayVoiceOf(wetJln, i);
}

void LightningBolt::Sound(size_t i) {
  PlaySoundOf(wetJln, i, transform());
}

// Events 0 and 1 speak on each cast, while 2 to 4 keep their lines for the combo. Event 5 ends the
// show by hiding the figure, which Summon activates again.
void LightningBolt::AnimWetJlnAudio(int i) {
  switch (i) {
    case 0:
      Voice(0);
      Line(kWetLines[0]);
      break;
    case 1:
      Sound(1);
      Line(kWetLines[1]);
      break;
    case 2:
      if (first) Line(kWetLines[2]);
      break;
    case 3:
      Sound(3);
      if (first) Line(kWetLines[3]);
      break;
    case 4:
      Voice(4);
      if (first) Line(kWetLines[4]);
      break;
    case 5:
      if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->RockmanExit(wetV2, kExitColours);
      // The figure beams out here.
      if (eng::Object* w = wet.get()) w->SetActive(false);
      break;
    default:
      break;
  }
}

// ---- the air figure ----

void JotaroSpt::SetDmg(float atk) {
  dmg = RoundDamage(atk * kFactor, Rounding::HalfEven);
}

void JotaroSpt::JotSummon(eng::Object* alertTarget, bool isFacingRight) {
  if (!jotGO) return;
  eng::Object* o = eng::Instantiate(jotGO, transform().position());
  JotaroSptJot* j = o ? o->Get<JotaroSptJot>() : nullptr;
  // Remembered so that JotSpell can reuse the figure; until this has succeeded, JotSpell does
  // nothing.
  sptJot = j;
  if (j) j->JotSummon(dmg, alertTarget, isFacingRight);
}

void JotaroSpt::JotSpell(eng::Object* alertTarget, bool isFacingRight) {
  if (JotaroSptJot* j = sptJot.get()) j->JotSpell(dmg, alertTarget, isFacingRight);
}

JotaroSptJot::JotaroSptJot() {
  BindMethod("AnimJotAudio", &JotaroSptJot::AnimJotAudio);
  BindMethod("AnimClearIgnoreList", &JotaroSptJot::AnimClearIgnoreList);
}

// Common setup for both attacks. The damage is written on each call, so a figure made long ago
// still strikes with the current value.
void JotaroSptJot::Place(int _dmg, eng::Object* alertTarget, bool isFacingRight, const char* state) {
  if (Damager* d = damager.get()) d->damage = _dmg;
  if (alertTarget) {
    const eng::Vec3 t = alertTarget->transform().position();
    // The figure lands on the far side of the foe: facing right, a foe at x = 4 puts it at 4 +
    // kBeyond. Without a target it stays where it was.
    transform().SetPosition(eng::Vec3(t.x + (isFacingRight ? kBeyond : -kBeyond), t.y, t.z));
  }
  // It faces back toward the foe, so toward her.
  transform().SetLocalEulerAngles(eng::Vec3(0.f, isFacingRight ? 180.f : 0.f, 0.f));
  object().SetActive(true);
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play(state);
}

void JotaroSptJot::JotSummon(int _dmg, eng::Object* alertTarget, bool isFacingRight) {
  Place(_dmg, alertTarget, isFacingRight, "jotCombo");
}

void JotaroSptJot::JotSpell(int _dmg, eng::Object* alertTarget, bool isFacingRight) {
  Place(_dmg, alertTarget, isFacingRight, "jotSpell");
  // The plain attack sounds its hit at once; argument 3 has no dialogue, unlike 0 to 2.
  AnimJotAudio(3);
}

void JotaroSptJot::Voice(size_t i) {
  PlayVoiceOf(se, i);
}

void JotaroSptJot::Sound(size_t i) {
  PlaySoundOf(se, i, transform());
}

void JotaroSptJot::AnimJotAudio(int i) {
  switch (i) {
    case 0:
      Voice(1);
      Sound(0);
      Line(kJotLines[0]);
      break;
    case 1:
      Voice(3);
      Sound(2);
      Line(kJotLines[1]);
      break;
    case 2:
      Sound(4);
      Line(kJotLines[2]);
      break;
    case 3:
      Sound(4);
      break;
    default:
      break;
  }
}

// Called from the clip between blows, so that a foe already struck can be hit again by the same
// area.
void JotaroSptJot::AnimClearIgnoreList() {
  if (Damager* d = damager.get()) d->ClearIgnoreList();
}
