/*
 * Runs a small endless duel. Build places the managers, floor, player and slime, then creates a
 * director that holds references to both fighters. The slime walks until its target is in reach
 * and swings on a cooldown, with its hitbox object switched on only for the blow. The director
 * watches both sides: a fallen slime is moved back and revived in place, while a fallen player
 * causes the whole scene to be loaded again.
 */
#include "shell/scenes/player_arena_scene.h"

#include <nlohmann/json.hpp>

#include "characters/player_control.h"
#include "characters/player_kits.h"
#include "core/damager.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/temp_data.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/input/input_templates.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/time_scale.h"

namespace {
namespace ui = eng::ui;
using eng::Color;
using eng::Vec2;
using eng::Vec3;

// One unit above the floor top, -4 + 1 = -3. The slime's collider is 2 high, so its centre at -3
// puts its lower edge exactly on the floor.
constexpr float kStandY = PlayerArenaScene::kFloorTop + 1.f;

eng::Object* Box(const char* name, const char* layer, Vec2 center, Vec2 size, Color color) {
  eng::Object* o = eng::CreateObject(name);
  o->SetLayer(eng::Layers::NameToLayer(layer));
  o->transform().SetPosition(Vec3(center, 0.f));
  o->Add<eng::BoxCollider>(size);
  // A colour with zero alpha gives a collider without a sprite, an invisible obstacle.
  if (color.a > 0.f) {
    auto* sr = o->Add<eng::SpriteRenderer>();
    sr->SetSprite(std::string_view("Sprites/Player/Arena/Stone"));
    sr->SetSize(size);
    sr->SetColor(color);
    sr->SetSortingOrder(1);
  }
  return o;
}

void BuildCamera() {
  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, -10));
  auto* c = cam->Add<eng::Camera>();
  c->SetOrthographicSize(7.f);
  c->SetBackgroundColor(Color(0.25f, 0.3f, 0.42f, 1.f));
  cam->Add<CameraController>();
}

void BuildArena() {
  const Color stone(0.55f, 0.52f, 0.48f, 1.f);
  // The centre lies half the height below the floor top: -4 - 1.5 = -5.5, and a height of 3 brings
  // the upper face back to -4. The ledge works the other way, from -4 up to -2.5.
  Box("Ground", "Platforms", {0.f, PlayerArenaScene::kFloorTop - 1.5f}, {26.f, 3.f}, stone);
  Box("Ledge", "Platforms", {-8.5f, PlayerArenaScene::kFloorTop + 0.75f}, {5.f, 1.5f}, stone);
  Box("Platform", "Platforms", {1.5f, PlayerArenaScene::kFloorTop + 3.5f}, {4.f, 0.5f}, stone);
  // Walls are 1 wide and centred at 11.5 on either side, so their inner faces stand at exactly
  // kWallX = 11.
  for (float side : {-1.f, 1.f})
    Box("AirWall", "AirWall", {side * (PlayerArenaScene::kWallX + 0.5f), 0.f}, {1.f, 14.f}, stone);
}

// The anchor also serves as the pivot, so pos is measured from the matching edge. With {0.5, 0}
// and {0, 40} the label's lower edge sits 40 units above the middle of the canvas bottom.
ui::Text* Label(eng::Object* canvas, const char* name, Vec2 anchor, Vec2 pos, float fontSize) {
  eng::Object* o = ui::CreateUIObject(name, canvas, {0, 0}, {1200, 80});
  ui::RectTransform& r = ui::RectOf(*o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(pos);
  auto* t = o->Add<ui::Text>();
  t->SetFontSize(fontSize);
  t->SetAlignment(eng::TextAnchor::MiddleCenter);
  t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  t->SetOutlineColor(Color::Black());
  t->SetOutlineWidth(3.f);
  t->SetRaycastTarget(false);
  return t;
}

// Returns the slime still inactive. The caller has to activate it, once everything its hooks may
// read has been set.
ArenaSlime* MakeSlime(Vec2 pos) {
  eng::Object* o = eng::CreateObject("Slime");
  o->SetActive(false);  // fields first, then the hooks
  o->SetLayer(eng::Layers::NameToLayer("Player2"));
  o->SetTag("AI");
  o->transform().SetPosition(Vec3(pos, 0.f));
  // The half turn makes the slime face left, towards the player's start, and has to agree with
  // isFacingRight = false below. It also swings the hitbox child, at local x 1.3, to the left
  // side.
  o->transform().SetEulerAngles(Vec3(0, 180, 0));
  auto* sr = o->Add<eng::SpriteRenderer>();
  sr->SetSprite(std::string_view("Sprites/Player/Arena/Slime"));
  sr->SetSize({1.6f, 2.f});
  sr->SetSortingOrder(5);
  o->Add<eng::Animator>("Fighters/Dummy");
  o->Add<eng::BoxCollider>(Vec2(1.f, 2.f));
  eng::Object* box = eng::CreateObject("SlimeHitbox");
  box->SetParent(o, false);
  box->transform().SetLocalPosition(Vec3(1.3f, 0.f, 0.f));
  // The hitbox starts switched off, so touching the slime does no harm before HitboxOn opens it.
  box->SetActive(false);
  auto* d = box->Add<Damager>();
  d->size = {1.8f, 1.6f};
  d->Layers = eng::Layers::GetMask({"Player1"});
  d->attacker = o;
  auto* s = o->Add<ArenaSlime>();
  s->hitbox = d;
  s->isFacingRight = false;
  return s;
}
}  // namespace

// ---- the slime ----

ArenaSlime::ArenaSlime() {
  BindMethod("HitboxOn", &ArenaSlime::HitboxOn);
  BindMethod("HitboxOff", &ArenaSlime::HitboxOff);
}

void ArenaSlime::Upgrade() {
  ThirdUpgradeBasic(0.6f);
  moveSpeed = 3.f;
  Iam3rdUnit();
}

void ArenaSlime::AutoDecision() {
  if (!DecAction || isKnockbacking) return;
  eng::Object* t = AlertTarget.get();
  Unit* target = t ? t->Get<Unit>() : nullptr;
  if (!target || !target->IsAlive()) return;
  // Beyond 2.2 units the slime walks, aiming at an offset of -0.8 * 2.2 = -1.76 rather than at the
  // target's own position. Within reach it falls through to the attack.
  if (DistanceAbsX(target->Position2D()) > kReach) {
    ActionMoveTowardsTargetOffsetNL(Target::alertTarget, Action::move, Target::alertTarget, -0.8f * kReach,
                                    Target::self, 0.f, 0, Action::move);
    return;
  }
  LookAtTarget(t);
  const float now = eng::Time::time();
  // While the cooldown runs the slime only turns to its target. A swing at time 10.0 sets
  // nextAttack to 11.2, and decisions before then end here.
  if (now < nextAttack) return;
  nextAttack = now + attackEvery;
  currentAction = Action::attack;
  // Every third swing is a heavy one that pushes the target away.
  if (Damager* d = hitbox.get()) {
    // The count is raised before the test, so swings 1 and 2 are light and 3, 6 and 9 are heavy.
    // Damage is set anew for each swing because the same Damager serves both kinds.
    if (++swings_ % 3 == 0) {
      d->SetDmgHard(thirdArcAtk * 4);
    } else {
      d->SetDmg(thirdArcAtk * 2);
      d->PlayerGetDamageCtrlFalseDur = HurtDur::normal;
    }
  }
  SetTriggerAttack();
}

void ArenaSlime::UpdateAction() {
  if (currentAction != Action::move || isKnockbacking) return;
  // The walk ends at 0.9 * 2.2 = 1.98, a little inside the 2.2 at which AutoDecision starts one.
  // The margin keeps the slime from flipping between walking and standing at the edge of its
  // reach.
  if (DistanceAbsX(TargetPosition()) <= 0.9f * kReach || Dtp(1.f)) {
    currentAction = Action::none;
    SetTriggerIdle();
  }
}

// A hit cancels whatever the slime was doing: the hitbox closes at once, so an interrupted swing
// cannot still land, and the action is cleared. Hits during a knockback are ignored here, which
// keeps that motion from being restarted.
void ArenaSlime::BeHurt(float, HurtDur dur) {
  if (isKnockbacking) return;
  HitboxOff();
  currentAction = Action::none;
  if (dur == HurtDur::hard)
    KnockbackLookAtMe(nullptr);
  else
    PlayDamageRandom();
}

// Closes the hitbox so that a slime killed in mid-swing does not go on dealing damage.
void ArenaSlime::Deathrattle() {
  HitboxOff();
  currentAction = Action::none;
}

void ArenaSlime::HitboxOn() {
  if (Damager* d = hitbox.get()) d->object().SetActive(true);
}

void ArenaSlime::HitboxOff() {
  if (Damager* d = hitbox.get()) d->object().SetActive(false);
}

// ---- the director ----

PlayerArenaDirector::PlayerArenaDirector() {
  // Update passes these names to Invoke as strings, so the spelling here and there must stay the
  // same.
  BindMethod("ReviveSlime", &PlayerArenaDirector::ReviveSlime);
  BindMethod("ReloadArena", &PlayerArenaDirector::ReloadArena);
}

void PlayerArenaDirector::OnStart() {
  // The camera starts at the saved stage's point; the arena is framed at the origin.
  if (CameraController* cam = CameraController::Instance())
    cam->transform().SetPosition(Vec3(0.f, 0.f, CameraController::kDepth));
  if (ArenaSlime* s = slime.get()) {
    if (SliderBoss* sb = SliderBoss::Instance()) {
      // The slider is attached before UpdateHpUI, so that the first refresh has a bar to fill.
      // Without a SliderBoss the slime is still brought to life by Rebirth.
      s->SetHpSlider(sb->GetHpSliderSetName(-1));
      if (ui::Text* name = sb->bossNameText.get()) name->SetText("史莱姆");
    }
    s->UpdateHpUI();
    s->SliderBossOn();
    s->Rebirth();
  }
}

void PlayerArenaDirector::Update() {
  ArenaSlime* s = slime.get();
  // slimeDown_ makes one fall count once: the slime stays dead for many frames during the delay,
  // and each would otherwise add a fall and schedule another revival.
  if (s && !s->IsAlive() && !slimeDown_) {
    slimeDown_ = true;
    ++slimeFalls;
    Invoke("ReviveSlime", kRestartDelay);
  }
  PlayerControl* p = player.get();
  if (p && !p->IsAlive() && !playerDown_) {
    // Never cleared, because the reload replaces this director with a new one.
    playerDown_ = true;
    ++playerFalls;
    Invoke("ReloadArena", kRestartDelay);
  }
}

void PlayerArenaDirector::ReviveSlime() {
  ArenaSlime* s = slime.get();
  if (!s) return;
  // Cleared in the same call that revives the slime, so the next fall can be counted.
  slimeDown_ = false;
  // The slime is moved while inactive, and Rebirth follows only after it is active again, the same
  // order SpawnSlime uses.
  s->object().SetActive(false);
  s->transform().SetPosition(Vec3(slimeStart, 0.f));
  s->object().SetActive(true);
  s->ReMaterial();
  s->ReColor();
  s->Rebirth();
}

void PlayerArenaDirector::ReloadArena() {
  eng::LoadScene(PlayerArenaScene::kName);  // death is final for a character: a fresh one
}

// ---- the scene ----

void PlayerArenaScene::Build() {
  if (!SoundManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(SoundManager::kTemplatePath)) eng::Instantiate(t);
  for (const char* path : {"UI/HUD", "UI/FloatImg", "Managers/CommonEffectGunner", "Managers/ArtisticGunner"})
    if (eng::Template t = eng::Resources::LoadTemplate(path)) eng::Instantiate(t);
  // The input template is loaded with touchControls set to false, as the arena is played from the
  // keyboard.
  if (eng::Template t = eng::Resources::LoadTemplate(kInputManagerTemplate))
    eng::Instantiate(t.WithParams({{"touchControls", false}}));
  // No stage director: the arena is not a stage, and a director would build the saved stage's map.
  eng::CreateObject("TimeScale")->Add<TimeScale>();
  eng::CreateObject("GameTimer")->Add<GameTimer>()->timing = true;
  BuildCamera();
  BuildArena();

  // The player first: the slime looks for the "Player" tag when it wakes. The arena plays the
  // training character unless a character was chosen for this run.
  const int characterID = TempData::GetCharacterForThisRun().value_or(-1);
  // An id for which there is no kit falls back to the training character instead of failing.
  eng::Template character = PlayerKits::Find(characterID)
                                ? PlayerKits::LoadTemplate(characterID)
                                : eng::Templates::Find(PlayerKits::kTrainingCharacter);
  eng::Object* po = eng::Instantiate(character, Vec3(-5.f, kStandY, 0.f));
  ArenaSlime* slime = MakeSlime({6.f, kStandY});
  slime->object().SetActive(true);

  eng::Object* canvasObj = eng::CreateObject("PlayerArenaCanvas");
  auto* canvas = canvasObj->Add<ui::Canvas>();
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(20);
  Label(canvasObj, "Help", {0.5f, 0.f}, {0, 40}, 36)->SetText("A D 移动    K 跳跃    J 攻击    I 技能");

  auto* director = eng::CreateObject("PlayerArena")->Add<PlayerArenaDirector>();
  // The player reference may be null; the director then simply never reports a fall for that side.
  director->player = po ? po->Get<PlayerControl>() : nullptr;
  director->slime = slime;
  // Matches the point where the slime was made, so a revival returns it there; the field's default
  // has y = 0, above the floor.
  director->slimeStart = {6.f, kStandY};
}

// The new slime is not handed to the director, so it gets no boss bar and is not revived after a
// fall. Rebirth is called here because only the director's own slime receives it in OnStart.
ArenaSlime* PlayerArenaScene::SpawnSlime(Vec2 pos) {
  ArenaSlime* s = MakeSlime(pos);
  s->object().SetActive(true);
  s->Rebirth();
  return s;
}

void PlayerArenaScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &PlayerArenaScene::Build);
}

namespace {
const bool kRegistered = (PlayerArenaScene::Register(), true);
}  // namespace
