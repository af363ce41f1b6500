/*
 * Turns the character's first entry into a single reaction, guarded by a flag that is never reset
 * here. PlayerObjectOf decides who entered, and animators show the result. The gate and the intro
 * work in two stages: the trigger stores what is needed and starts an animation, and methods bound
 * by name continue from that stored state. A gate also listens for its boss's death.
 */
#include "shell/stage/stage_triggers.h"

#include "characters/player_control.h"
#include "core/ai.h"
#include "core/ai_rogue.h"
#include "core/bullet.h"
#include "engine/physics/body.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/temp_data.h"
#include "shell/stage/game_timer.h"

namespace {
eng::Vec2 Pos2(const eng::Component& c) {
  eng::Vec3 p = c.transform().position();
  return {p.x, p.y};
}

void PlaySE(const eng::AudioClip& clip, eng::Vec2 at) {
  if (SoundManager* sm = SoundManager::Instance(); sm && clip) sm->PlaySE(clip, at);
}

// Resolves a map link by object name; an empty name, an unknown object or one without the
// component all give nullptr.
template <class T>
T* FoundByName(const std::string& name) {
  if (name.empty()) return nullptr;
  eng::Object* o = eng::FindByName(name);
  return o ? o->Get<T>() : nullptr;
}
}  // namespace

eng::Object* PlayerObjectOf(eng::Collider& c) {
  eng::Object& o = c.object();
  if (o.CompareTag("Player")) return &o;
  // A child collider of the character reports through the object that carries its body.
  if (eng::Body* b = c.attachedBody(); b && b->object().CompareTag("Player")) return &b->object();
  return nullptr;
}

// ---- checkpoint ----

void CheckPoint::OnTriggerEnter(eng::Collider& other) {
  if (alreadyTriggered || !PlayerObjectOf(other)) return;
  // Set before the identity test, so a checkpoint the play restarted from is also used up and
  // stays silent.
  alreadyTriggered = true;
  // The play restarted here: the save is already this one.
  if (checkPointID == TempData::GetCheckPointID()) return;
  if (MapColliderGoActive)
    if (eng::Object* m = MapCollider.get()) m->SetActive(true);
  if (GameTimer* t = GameTimer::Instance()) t->CheckPoint();
  if (eng::Animator* a = anim.get()) a->SetTrigger("on");
  TempData::CheckPoint(checkPointID, Pos2(*this));
}

// ---- go-ahead arrow ----

void GoAhead::OnTriggerEnter(eng::Collider& other) {
  if (alreadyTriggered || !PlayerObjectOf(other)) return;
  alreadyTriggered = true;
  if (eng::Animator* a = anim.get()) a->SetTrigger("off");
}

void GoAhead::SetAnimOn() {
  if (eng::Animator* a = anim.get()) a->SetTrigger("on");
}

// ---- gate ----

void Gate::OnCreate() {
  // The string is the name the method is called by, so it must change together with its caller.
  BindMethod("AnimPullCharacter", &Gate::AnimPullCharacter);
}

void Gate::OnStart() {
  // A link that is already set wins over the name from the map.
  if (!goAhead)
    if (GoAhead* g = FoundByName<GoAhead>(goAheadName)) goAhead = g;
  if (!boss)
    if (AIRogue* b = FoundByName<AIRogue>(bossName)) SetBoss(b);
}

void Gate::SetBoss(AIRogue* b) {
  boss = b;
  BossInit();
}

void Gate::BossInit() {
  if (AIRogue* b = boss.get()) b->OnEnemyDeath.Join(this, [this] { OnEnemyDeathResponse(); });
}

// Only type 1, set by RockmanGate, reacts to touch. An object without PlayerControl leaves the
// flag unset, so a later entry can still work the gate.
void Gate::OnTriggerEnter(eng::Collider& other) {
  if (type != 1 || alreadyTriggered) return;
  eng::Object* p = PlayerObjectOf(other);
  PlayerControl* pc = p ? p->Get<PlayerControl>() : nullptr;
  if (!pc) return;
  alreadyTriggered = true;
  PlaySE(se, Pos2(*this));
  if (eng::Animator* a = animator.get()) a->Play("OpenClose");
  // Kept for AnimPullCharacter, which does nothing until a character has been stored.
  player = pc;
  pc->BeTheWorld(kFreeze);
}

void Gate::AnimPullCharacter() {
  PlayerControl* pc = player.get();
  if (!pc) return;
  // The target keeps the character's height and lies 3.5 units right of the gate: a gate at x 20
  // pulls to 23.5.
  pc->PullCharacterGate({transform().position().x + kPullDistance, pc->transform().position().y});
}

void Gate::OnEnemyDeathResponse() {
  PlaySE(se, Pos2(*this));
  if (eng::Animator* a = animator.get()) a->Play("Open");
  if (GoAhead* g = goAhead.get()) g->SetAnimOn();
}

// ---- scripted six-shot intro ----

void BossIntroArtistic::OnCreate() {
  BindMethod("AnimFire", &BossIntroArtistic::AnimFire);
  BindMethod("AnimDestroy", &BossIntroArtistic::AnimDestroy);
}

void BossIntroArtistic::OnTriggerEnter(eng::Collider& other) {
  if (alreadyTriggered || !PlayerObjectOf(other)) return;
  alreadyTriggered = true;
  // Fixed before the animation starts, since AnimFire spawns every shot here; from (100, 10) this
  // gives (118, 2.5).
  shootPoint = Pos2(*this) + eng::Vec2(18.f, -7.5f);
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("Intro");
}

void BossIntroArtistic::AnimFire(int i) {
  // One check covers the templates, the angles and the spawned objects, as all three hold six
  // entries; an index of 6 is ignored.
  if (i < 0 || i >= static_cast<int>(go.size())) return;
  const eng::Template& t = bulletVelocities[static_cast<size_t>(i)];
  if (!t) return;
  eng::Object* o = eng::Instantiate(t, eng::Vec3(shootPoint, 0.f));
  if (!o) return;
  go[static_cast<size_t>(i)] = o;
  if (auto* b = o->Get<BulletVelocity>()) b->SetVelocity(kAngles[static_cast<size_t>(i)], true);
}

void BossIntroArtistic::AnimDestroy() {
  // Shots that are already gone give a null reference and are passed over; the intro object itself
  // goes last.
  for (auto& g : go)
    if (eng::Object* o = g.get()) eng::Destroy(o);
  eng::Destroy(&object());
}

// ---- one-way passage ----

void OneWay::OnTriggerEnter(eng::Collider& other) {
  if (alreadyTriggered || !PlayerObjectOf(other)) return;
  alreadyTriggered = true;
  if (eng::Animator* a = animator.get()) a->SetTrigger("Open");
}

// ---- effect handed to the character ----

void TTPop::OnTriggerEnter(eng::Collider& other) {
  eng::Object* p = alreadyTriggered ? nullptr : PlayerObjectOf(other);
  if (!p) return;
  alreadyTriggered = true;
  // The effect becomes a child of the character, so it moves along; with no template set, the
  // trigger is still used up.
  if (buff) eng::Instantiate(buff, p->transform().position(), 0.f, p);
}
