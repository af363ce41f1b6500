/*
 * Sends out and recalls the bee and stages the assist strike. SummonBee makes the bee once and
 * then toggles it: a call while it is out asks it home, and a call while it is inactive re-arms
 * the same object. AutoDecision chooses between going home, shooting and following, and
 * UpdateAction carries out the movement it started. For the assist, Skill52 picks the target and
 * the holder places the figure, while the enter and exit events hold and release the foe.
 * AssistClipExit finishes what those events left open if the clip ends early, with two flags
 * keeping the clean-up from running twice.
 */
#include "characters/giorno/giorno_bee.h"

#include <array>

#include "characters/giorno/giorno.h"
#include "characters/player_control.h"
#include "characters/player_stand.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/dialogue_box.h"

// ---- bee ----

GiornoBee::GiornoBee() {
  BindMethod("AnimFire", &GiornoBee::AnimFire);
}

void GiornoBee::Init(PlayerControl* owner) {
  SetInitMoveSpeed(static_cast<int>(kMoveSpeed));
  player = owner;
}

void GiornoBee::On(int dmg) {
  SetDmg(dmg);
  spellEnable = true;
  wfsSpellCD = eng::Wait{kShotEvery};
  Rebirth();
  AlertTarget = nullptr;
  object().SetActive(true);
  offIng = false;
}

void GiornoBee::SetDmg(int atk) {
  if (GunnerVelocityDmg* g = gunnerBullet.get()) g->SetDmg(atk);
}

// Without an owner the bee's own position stands in, so following and going home still have a
// point to work from.
eng::Vec2 GiornoBee::PlayerPosition() const {
  if (const PlayerControl* p = player.get()) return p->Position2D();
  return Position2D();
}

void GiornoBee::GoHome() {
  const eng::Vec2 home = PlayerPosition();
  PlayMove();
  // Action::jump serves as the label for going home. The point passed here is where the owner
  // stands now; UpdateAction reads the owner's position afresh, so an owner who walks on is still
  // reached.
  ActionMoveTowardsV2(home, Action::none, home, 0, Action::jump);
}

void GiornoBee::AutoDecision() {
  // Anything on screen is fair game; without a camera, the screen is taken around the owner.
  eng::Vec2 view = PlayerPosition();
  if (CameraController* cam = CameraController::Instance()) view = cam->GetPosition();
  std::array<eng::Collider*, 10> found{};
  // The corners are the upper left and the lower right of the view. With the camera at (0, 0) they
  // are (-12.5, 7) and (12.5, -7), an area 25 wide and 14 high. Up to ten colliders fit, but the
  // first one alone becomes the target.
  const int n =
      eng::Physics::OverlapArea(view + eng::Vec2(-kSightHalf.x, kSightHalf.y),
                                view + eng::Vec2(kSightHalf.x, -kSightHalf.y), TargetLayerMask, found);
  _raycast = n > 0 ? found[0] : nullptr;
  // An empty scan clears the target, so the attack branch below is not taken for a foe that has
  // left the view.
  AlertTarget = n > 0 && found[0] ? &found[0]->object() : nullptr;

  // The recall is tested ahead of the target, so a foe on screen cannot keep the bee out.
  if (offIng) {
    GoHome();
  } else if (spellEnable && AlertTarget.get()) {
    SpellCDStop();
    LookAtTarget(AlertTarget.get());
    PlayAttack();
  } else {
    const PlayerControl* p = player.get();
    // The turn comes before the follow box is worked out, because the side to hover on is read
    // from the bee's own facing.
    if (p && isFacingRight != p->isFacingRight) TurnAround();
    const eng::Vec2 owner = PlayerPosition();
    // For an owner at (10, 2) with the bee facing right, the centre is (8.5, 3) and the box runs
    // from 8 to 9 across and from 2.5 to 3.5 up.
    const eng::Vec2 centre(owner.x + (isFacingRight ? -kFollowBehind : kFollowBehind),
                           owner.y + kFollowAbove);
    const eng::Vec2 me = Position2D();
    const bool inside = me.x >= centre.x - kFollowHalf && me.x <= centre.x + kFollowHalf &&
                        me.y >= centre.y - kFollowHalf && me.y <= centre.y + kFollowHalf;
    // Inside the box, edges included, the bee is given no new move. Outside it a random point of
    // the box is chosen, so it does not settle on the same spot each time.
    if (!inside) {
      const float x = eng::Random::Range(centre.x - kFollowHalf, centre.x + kFollowHalf);
      const float y = eng::Random::Range(centre.y - kFollowHalf, centre.y + kFollowHalf);
      PlayMove();
      ActionMoveTowardsV2(me, Action::none, eng::Vec2(x, y), 0, Action::move);
    }
  }

  // The flutter follows whichever branch was taken above, and is skipped when the pool has no
  // object to give.
  if (SimpleObjectPooler* pool = poolerEffect.get())
    if (eng::Object* fx = pool->GetPooledGameObject()) {
      fx->transform().SetPosition(pool->object().transform().position());
      fx->SetActive(true);
    }
}

void GiornoBee::UpdateAction() {
  if (actionStep != 0) return;
  switch (currentAction) {
    case Action::jump:  // going home
      // Arrival deactivates the bee instead of destroying it, which lets SummonBee find it
      // inactive and use it again.
      if (StraightTowardsV2(PlayerPosition(), kHomeSpeed, 0.f)) {
        currentAction = Action::none;
        PlayIdle();
        object().SetActive(false);
      }
      break;
    case Action::move:
      // A recall during a follow move takes effect here, without waiting for the next decision.
      if (offIng) {
        GoHome();
      } else if (StraightTowardsV2(actionPoint, 1.f, 0.f)) {
        currentAction = Action::none;
        PlayIdle();
      }
      break;
    default:
      break;
  }
}

void GiornoBee::AnimFire() {
  GunnerVelocityDmg* g = gunnerBullet.get();
  if (!g) return;
  // The target is read again when the clip reaches the shot, since it may have gone after the
  // decision. The gun then gets null and just the facing.
  eng::Object* t = AlertTarget.get();
  g->Fire(isFacingRight, t ? &t->transform() : nullptr);
}

// ---- assist ----

void BucciaratiSpt::SetDmg(float atk) {
  dmg = eng::RoundToInt(atk * 0.5f);
}

// Makes a new figure on each call and points sptBct at it; BctSpell reuses that figure while it
// exists.
void BucciaratiSpt::BctSummon(eng::Object* target, bool isFacingRight, float playerY) {
  if (!bctGO) return;
  eng::Object* o = eng::Instantiate(bctGO, transform().position());
  sptBct = o ? o->Get<BucciaratiSptBct>() : nullptr;
  if (BucciaratiSptBct* b = sptBct.get()) b->BctSummon(dmg, target, isFacingRight, playerY);
}

void BucciaratiSpt::BctSpell(eng::Object* target, bool isFacingRight, float playerY) {
  // A figure is made by the first assist; should it be gone, a fresh one takes its place.
  if (!sptBct.get() && bctGO) {
    eng::Object* o = eng::Instantiate(bctGO, transform().position());
    sptBct = o ? o->Get<BucciaratiSptBct>() : nullptr;
  }
  if (BucciaratiSptBct* b = sptBct.get()) b->BctSpell(dmg, target, isFacingRight, playerY);
}

BucciaratiSptBct::BucciaratiSptBct() {
  BindMethod("AnimBctAudio", &BucciaratiSptBct::AnimBctAudio);
  BindMethod("AnimClearIgnoreList", &BucciaratiSptBct::AnimClearIgnoreList);
}

// With the foe at x = 10 and the player facing right, the figure stands at 12.125, turned by 180
// degrees. Its height is the player's, not the foe's. Without a target the offset is taken from
// the figure's own position.
void BucciaratiSptBct::Place(int dmg, eng::Object* target, bool isFacingRight, float playerY) {
  if (Damager* d = damager.get()) d->damage = dmg;
  const float tx = target ? target->transform().position().x : transform().position().x;
  transform().SetPosition(eng::Vec3(tx + (isFacingRight ? kBeyond : -kBeyond), playerY, 0.f));
  // It faces back at the foe, toward the player.
  transform().SetEulerAngles(eng::Vec3(0.f, isFacingRight ? 180.f : 0.f, 0.f));
}

void BucciaratiSptBct::BctSummon(int dmg, eng::Object* target, bool isFacingRight, float playerY) {
  Place(dmg, target, isFacingRight, playerY);
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("combo");
}

void BucciaratiSptBct::BctSpell(int dmg, eng::Object* target, bool isFacingRight, float playerY) {
  Place(dmg, target, isFacingRight, playerY);
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("spell");
  AnimBctAudio(3);
}

// The index chooses both sound and dialogue. Cases 0 to 2 also start a line, while 3 plays the
// same clip as 2 in silence otherwise, which is why BctSpell can call it directly. In case 1 one
// clip goes out as player audio and the other at the figure's position.
void BucciaratiSptBct::AnimBctAudio(int i) {
  SoundManager* sm = SoundManager::Instance();
  const eng::Vec3 p3 = transform().position();
  const eng::Vec2 here(p3.x, p3.y);
  auto at = [&](size_t k) {
    if (sm && se[k]) sm->PlaySE(se[k], here);
  };
  auto line = [](int id) {
    if (DialogueBox* box = DialogueBox::Instance()) box->StartDialogue(id);
  };
  switch (i) {
    case 0:
      at(0);
      line(470);
      break;
    case 1:
      if (sm && se[1]) sm->PlayPlayerAudio(se[1]);
      at(2);
      line(471);
      break;
    case 2:
      at(3);
      line(472);
      break;
    case 3:
      at(3);
      break;
    default:
      break;
  }
}

void BucciaratiSptBct::AnimClearIgnoreList() {
  if (Damager* d = damager.get()) d->ClearIgnoreList();
}

// ---- the character's side of both ----

void Giorno::SummonBee() {
  const eng::Vec3 here = transform().position();
  if (GiornoBee* b = giornoBee.get()) {
    if (b->object().IsActiveSelf()) {
      // The bee is asked home and not switched off here, so it flies back first. Further calls
      // during the flight change nothing.
      if (!b->offIng) b->offIng = true;
      return;
    }
    b->transform().SetPosition(here);
    b->On(beeDmg);
    return;
  }
  if (!bee) return;
  eng::Object* o = eng::Instantiate(bee, here);
  GiornoBee* b = o ? o->Get<GiornoBee>() : nullptr;
  giornoBee = b;
  if (!b) return;
  b->transform().SetPosition(here);
  // The owner has to be set before the bee starts deciding, as its follow box and its way home are
  // measured from him.
  b->Init(this);
  b->On(beeDmg);
}

void Giorno::Skill52() {
  if (PlayerMP* mp = playerMP.get()) mp->CostMP(MpCost);
  eng::Vec2 center = Position2D();
  if (eng::Object* box = spellBox.get()) {
    const eng::Vec3 p = box->transform().position();
    center = {p.x, p.y};
  }
  alertTarget = Physics2DBox::Detect(center, kSpellBoxSize, Position2D());
  PlayerSpell(true);
  // Marks the hold as open until AnimSpellAirExit runs, whether from the clip or from
  // AssistClipExit.
  assistOpen_ = true;
  // A swing asked for in the same frame must not cut the clip that ends the bracket.
  if (eng::Animator* a = animator.get()) a->ResetTrigger("Attack");
  eng::Object* target = alertTarget.get();
  const float y = Position2D().y;
  // The one-time combo is spent only when a foe was found; a miss leaves it for a later use.
  // firstTimeBct1 records that ComboTheWorld(true) still has to be undone.
  if (target && firstTimeBct) {
    firstTimeBct = false;
    firstTimeBct1 = true;
    ComboTheWorld(true);
    PlayComboAir();
    if (BucciaratiSpt* b = bucciaratiSpt.get()) b->BctSummon(target, isFacingRight, y);
    return;
  }
  // The clip plays even without a target, but then no figure is called.
  PlaySpellAir();
  if (target)
    if (BucciaratiSpt* b = bucciaratiSpt.get()) b->BctSpell(target, isFacingRight, y);
}

void Giorno::AnimSpellAirEnter() {
  // Clearing the flag along with the call keeps AssistClipExit from ending the combo state a
  // second time.
  if (firstTimeBct1) {
    firstTimeBct1 = false;
    ComboTheWorld(false);
  }
  PlayAt(audioSpellAir, 0, false);
  if (eng::Object* t = alertTarget.get())
    if (AI* ai = t->Get<AI>()) {
      ai->BeStun(kHoldStun);
      ai->AIStateOraOra();
      CameraShake(kHoldStun, kHoldShakeStrength);
    }
  if (PlayerStand* s = playerStand.get()) s->SetTriggerSpell(isFacingRight);
}

void Giorno::AnimSpellAirExit() {
  // Cleared first, so that leaving the clip after its exit event does not release the foe again.
  assistOpen_ = false;
  if (eng::Object* t = alertTarget.get())
    if (AI* ai = t->Get<AI>()) {
      ai->AIStateNormal();
      ai->ThirdCurrentActionNone();
      // A foe with no health left is released from the hold but not knocked back.
      if (ai->CurrentHP != 0) ai->KnockbackLookAtMe(nullptr);
    }
  PlayerSpell(false);
}

// Covers a clip cut short before its events ran. After a full run both flags are already false and
// nothing happens here.
void Giorno::AssistClipExit() {
  if (firstTimeBct1) {
    firstTimeBct1 = false;
    ComboTheWorld(false);
  }
  if (assistOpen_) AnimSpellAirExit();
}

// Looks for Giorno on the animator's own object, so the behaviour does nothing on an animator
// placed elsewhere.
void GiornoAssist::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (Giorno* g = animator.object().Get<Giorno>()) g->AssistClipExit();
}
