// The HUD and fighter animator controllers in assets/Animators, driven through the game code that
// names their states, triggers and parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ai.h"
#include "core/core_content.h"
#include "engine/anim/animator.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "shell/data/options_sl.h"
#include "shell/hud/float_img.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "tests/support/headless.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;

// Takes errors as well as warnings. Returning the texts, not a count, lets a failed comparison
// with an empty list print the messages themselves.
std::vector<std::string> Warnings(const eng::LogCapture& log) {
  std::vector<std::string> out;
  for (const eng::LogLine& l : log.lines())
    if (l.level != LogLevel::Info) out.push_back(l.text);
  return out;
}

class AnimAssets : public test::Headless {
 protected:
  // Registration has to come before a test builds an animator, since that is when behaviour names
  // are resolved.
  void SetUp() override {
    Headless::SetUp();
    RegisterCoreContent();  // the behaviours the controllers name
    RegisterHudContent();
  }
};

TEST_F(AnimAssets, EveryHudAndFighterControllerLoadsCleanly) {
  int files = 0;
  for (const char* folder : {"UI", "Fighters"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(SB_ASSETS_DIR) / "Animators" / folder)) {
      if (entry.path().extension() != ".json") continue;
      // Controllers are loaded by folder and bare file name, so Fighters/Dummy.json is asked for
      // as "Fighters/Dummy".
      const std::string path = std::string(folder) + "/" + entry.path().stem().string();
      SCOPED_TRACE(path);
      ++files;
      // A new capture for each file ties a message to the path in the trace.
      eng::LogCapture log;
      auto ctl = eng::Resources::LoadController(path);
      // Ends the test on a failed load, because the next line dereferences the controller.
      ASSERT_NE(ctl, nullptr);
      EXPECT_FALSE(ctl->layers.empty());
      // Behaviour names are resolved when an animator builds its states.
      eng::CreateObject(path)->Add<eng::Animator>(path);
      EXPECT_EQ(Warnings(log), std::vector<std::string>{});
    }
  }
  // Keeps the test from passing on empty folders, where the loop body would never run. The minimum
  // is for both folders together.
  EXPECT_GE(files, 5);
}

// ---- the HUD ----

class HudAnim : public AnimAssets {
 protected:
  // Frames of 0.1 s let the slide tests reach a given moment in a few steps. Tests that need finer
  // steps or another screen call Begin again.
  void SetUp() override {
    AnimAssets::SetUp();
    Begin(0.1f, 1920, 1080);
  }
  // Starts over with a new HUD. The screen size is set before the HUD is created, and laidOut is
  // emptied first because its pointers belong to the previous HUD.
  void Begin(float frameTime, int w, int h) {
    Start(frameTime);
    laidOut.clear();
    rt->GetService<eng::RenderSystem>().SetScreenSize(w, h);
    screen = {static_cast<float>(w), static_cast<float>(h)};
    eng::Instantiate(eng::Templates::Find("UI/HUD"));
    // Where the template lays the parts out, before any animation moved them.
    for (eng::Object* root : {&Boss().object(), &Player().object()})
      for (eng::Object* part : root->children())
        laidOut.push_back({part, eng::ui::RectOf(*part).anchoredPosition()});
  }
  // Looked up on every call instead of being stored, so that after another Begin the tests reach
  // the new HUD.
  SliderPlayer& Player() { return *SliderPlayer::Instance(); }
  SliderBoss& Boss() { return *SliderBoss::Instance(); }

  // Screen rectangle of a part, as of a fresh layout.
  eng::Rect OnScreen(eng::Object& part) {
    // Without a layout here the corners could still be those from before the last animation step.
    rt->GetService<eng::ui::UISystem>().Layout();
    eng::Vec3 c[4];
    eng::ui::RectOf(part).GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, which is enough to give position and size.
    eng::Vec2 lo(c[0]), hi(c[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // Any overlap with the screen counts, but touching an edge doesn't: on a 1920 wide screen a part
  // whose left side is at x = 1920 is hidden.
  bool Visible(eng::Object& part) {
    eng::Rect r = OnScreen(part);
    return r.x < screen.x && r.xMax() > 0.f && r.y < screen.y && r.yMax() > 0.f;
  }
  // Every part of the HUD root is off screen, or every part sits where the template put it.
  void ExpectHidden(eng::Object& root) {
    for (eng::Object* part : root.children()) EXPECT_FALSE(Visible(*part)) << part->name();
  }
  void ExpectShown(eng::Object& root) {
    for (auto& [part, pos] : laidOut) {
      // The list holds the parts of both the boss and the player HUD, so those of the other root
      // are skipped.
      if (part->parent() != &root) continue;
      EXPECT_TRUE(Visible(*part)) << part->name();
      eng::Vec2 now = eng::ui::RectOf(*part).anchoredPosition();
      EXPECT_NEAR(now.x, pos.x, 1e-3f) << part->name();
      EXPECT_NEAR(now.y, pos.y, 1e-3f) << part->name();
    }
  }

  // The size given to the render system, kept as floats for the overlap test in Visible.
  eng::Vec2 screen;
  // Each part with its anchored position from before the first frame. The pointers hold until the
  // next Begin.
  std::vector<std::pair<eng::Object*, eng::Vec2>> laidOut;
};

TEST_F(HudAnim, BossHudWaitsOffScreenSlidesInAndOut) {
  for (eng::Vec2 size : {eng::Vec2(1920, 1080), eng::Vec2(2400, 1080)}) {
    SCOPED_TRACE(size.x);
    // SetUp has already started the 1920 case, so only the wider screen needs a restart.
    if (size.x != 1920) Begin(0.1f, static_cast<int>(size.x), static_cast<int>(size.y));
    eng::LogCapture log;
    ASSERT_NE(Boss().anim.get(), nullptr);
    rt->StepFrames(3);
    eng::Object& hud = Boss().object();
    ExpectHidden(hud);

    Boss().PlayAnimToOn();
    // Two frames make 0.2 s, which lands inside the slide, so the bar's height can be sampled on
    // its way.
    rt->StepFrames(2);
    EXPECT_EQ(Boss().anim->CurrentStateName(), "toOn");
    float halfway = OnScreen(Boss().hpSlider->object()).y;
    rt->StepSeconds(0.5f);
    EXPECT_EQ(Boss().anim->CurrentStateName(), "on");
    EXPECT_LT(OnScreen(Boss().hpSlider->object()).y, halfway);  // came down from above
    ExpectShown(hud);
    // A longer wait shows that the "on" state holds the parts in place instead of drifting or
    // leaving by itself.
    rt->StepSeconds(2.f);
    ExpectShown(hud);  // and stays

    Boss().PlayAnimToOff();
    rt->StepSeconds(0.6f);
    EXPECT_EQ(Boss().anim->CurrentStateName(), "off");
    ExpectHidden(hud);
    EXPECT_EQ(Warnings(log), std::vector<std::string>{});
  }
}

TEST_F(HudAnim, PlayerHudComesInWhenThePlayerTakesItsHealthBar) {
  eng::LogCapture log;
  rt->StepFrames(3);
  ExpectHidden(Player().object());
  // This getter does more than return the bar: asking for it starts the entrance. Nothing else
  // here triggers the slide, and the HUD was still hidden one line earlier.
  EXPECT_EQ(Player().GetHpSlider(), Player().hpSlider.get());
  rt->StepSeconds(0.5f);
  EXPECT_EQ(Player().anim->CurrentStateName(), "on");
  ExpectShown(Player().object());
  EXPECT_EQ(Warnings(log), std::vector<std::string>{});
}

TEST_F(HudAnim, BarBlinksItsFillAndRestoresIt) {
  // The blink switches the fill about every 0.1 s, so the fixture's 0.1 s frames would be too
  // coarse to sample between switches.
  Begin(1.f / 60.f, 1920, 1080);
  eng::LogCapture log;
  UISlider& bar = *Boss().hpSlider;
  eng::Object& fill = bar.fillImage->object();
  rt->StepFrames(1);
  bar.AnimBlink();
  // The blink state is entered on the next frame, not inside AnimBlink.
  rt->StepFrames(1);
  EXPECT_EQ(bar.animator->CurrentStateName(), "Blink");
  // The fill starts hidden and then alternates. The samples fall about 0.02, 0.12, 0.22 and 0.32 s
  // into the blink and read hidden, shown, hidden, shown.
  EXPECT_FALSE(fill.IsActiveSelf());
  rt->StepSeconds(0.1f);
  EXPECT_TRUE(fill.IsActiveSelf());
  rt->StepSeconds(0.1f);
  EXPECT_FALSE(fill.IsActiveSelf());
  rt->StepSeconds(0.1f);
  EXPECT_TRUE(fill.IsActiveSelf());
  bar.AnimBlink();  // a blink during a blink starts over
  rt->StepFrames(1);
  EXPECT_FALSE(fill.IsActiveSelf());
  // A small normalized time confirms the restart; the first blink was already some 0.3 s along.
  EXPECT_LT(bar.animator->NormalizedTime(), 0.1f);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(bar.animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(fill.IsActiveSelf());
  // A bar hidden mid-blink shows its fill again when it comes back.
  bar.AnimBlink();
  rt->StepFrames(1);
  // Hiding the bar cuts the blink off while the fill is hidden, so no later step of that blink can
  // bring the fill back.
  bar.object().SetActive(false);
  bar.object().SetActive(true);
  rt->StepFrames(1);
  EXPECT_TRUE(fill.IsActiveSelf());
  EXPECT_EQ(Warnings(log), std::vector<std::string>{});
}

TEST_F(HudAnim, FloatingNumberGoesBackToItsPoolAtTheEndOfItsAnimation) {
  // The first read of the options writes the defaults, so it has to come before the preference is
  // set or it could overwrite it.
  OptionsSL::GetOptions("FloatImg");
  eng::Prefs::SetInt("OptionsSLFloatImg", 1);
  eng::Instantiate(eng::Templates::Find("UI/FloatImg"));
  rt->StepFrames(1);
  FloatImg& spawner = *FloatImg::Instance();
  eng::LogCapture log;
  spawner.FloatNumber({0, 0, 0}, 0, 12);
  // The spawner's go field points at the number it raised last. The reference is kept to compare
  // with the object used for the second number.
  FloatNumber& n = *spawner.go->Get<FloatNumber>();
  eng::Animator* a = n.anim.get();
  ASSERT_NE(a, nullptr);
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentStateName(), "on");

  // Only the animation ends it: frozen, the number stays up.
  a->SetSpeed(0.f);
  // Three seconds is well beyond the 1.1 s or so that the running animation needs, so a separate
  // timer would have hidden the number by now.
  rt->StepSeconds(3.f);
  EXPECT_TRUE(n.object().IsActiveSelf());
  a->SetSpeed(1.f);
  // The end is bracketed: still up after 0.8 s at normal speed, gone 0.3 s later.
  rt->StepSeconds(0.8f);
  EXPECT_TRUE(n.object().IsActiveSelf());
  rt->StepSeconds(0.3f);
  EXPECT_FALSE(n.object().IsActiveSelf());

  spawner.FloatNumber({0, 0, 0}, 2, 5);
  // The second number must reuse the same object, so the pool still holds one and the animator
  // pointer taken earlier remains usable.
  EXPECT_EQ(spawner.go.get(), &n.object());
  EXPECT_EQ(spawner.objectPooler->PooledCount(), 1u);
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentStateName(), "on");
  EXPECT_EQ(Warnings(log), std::vector<std::string>{});
}

// ---- the generic fighter ----

class Dummy : public AI {
 public:
  // Both counters are raised by calls that come from the animator's states and clips, which lets
  // the tests count how often those fire.
  int decisions = 0;
  int hitboxOn = 0;
  Dummy() {
    // Binding makes the methods reachable by name from the animation data. HitboxOff does nothing
    // but is bound too, so that its name resolves.
    BindMethod("HitboxOn", &Dummy::HitboxOn);
    BindMethod("HitboxOff", &Dummy::HitboxOff);
  }
  void Upgrade() override { MaximumHP = 10; }
  void AutoDecision() override { ++decisions; }
  void HitboxOn() { ++hitboxOn; }
  void HitboxOff() {}
};

class FighterAnim : public AnimAssets {
 protected:
  // The animator is added before the fighter, so it is already on the object when the fighter
  // needs it.
  Dummy* Make() {
    eng::Object* o = eng::CreateObject("Dummy");
    o->Add<eng::Animator>("Fighters/Dummy");
    return o->Add<Dummy>();
  }
  std::string State(Dummy* d) { return d->animator->CurrentStateName(); }
};

TEST_F(FighterAnim, EveryWrapperStateAndTriggerExists) {
  Dummy* d = Make();
  eng::LogCapture log;
  // One frame lets the components start before the first play call.
  rt->StepFrames(1);
  using Fn = void (Unit::*)();
  // Pairs each wrapper with the state it must reach. A new wrapper needs a row here as well as a
  // state in the controller.
  const std::pair<Fn, const char*> plays[] = {
      {&Unit::PlayDamage, "Damage"},
      {&Unit::PlayDamage_1, "Damage_1"},
      {&Unit::PlayDamage_2, "Damage_2"},
      {&Unit::PlayDamage1, "Damage1"},
      {&Unit::PlayDamage1_1, "Damage1_1"},
      {&Unit::PlayDamage1_2, "Damage1_2"},
      {&Unit::PlayDamage1_3, "Damage1_3"},
      {&Unit::PlayRise, "Rise"},
      {&Unit::PlayDeath, "Death"},
      {&Unit::PlayVictory, "Victory"},
      {&Unit::PlayIdle, "Idle"},
      {&Unit::PlayTurnAround, "TurnAround"},
      {&Unit::PlayIntro, "Intro"},
      {&Unit::PlayIntro_1, "Intro_1"},
      {&Unit::PlayIntro_2, "Intro_2"},
      {&Unit::PlayIntro1, "Intro1"},
      {&Unit::PlayIntro2, "Intro2"},
      {&Unit::PlayMove, "Move"},
      {&Unit::PlayMove_1, "Move_1"},
      {&Unit::PlayMove_2, "Move_2"},
      {&Unit::PlayDash, "Dash"},
      {&Unit::PlayJump, "Jump"},
      {&Unit::PlayFall, "Fall"},
      {&Unit::PlayBlink, "Blink"},
      {&Unit::PlayRoll, "Roll"},
      {&Unit::PlayGround, "Ground"},
      {&Unit::PlayAttack, "Attack"},
      {&Unit::PlayAttack_1, "Attack_1"},
      {&Unit::PlayAttack_2, "Attack_2"},
      {&Unit::PlayMoveAttack, "MoveAttack"},
      {&Unit::PlayMoveAttack_1, "MoveAttack_1"},
      {&Unit::PlayMoveAttack_2, "MoveAttack_2"},
      {&Unit::PlayJumpAttack, "JumpAttack"},
      {&Unit::PlayJumpAttack_1, "JumpAttack_1"},
      {&Unit::PlayJumpJump, "JumpJump"},
      {&Unit::PlayJumpJump_1, "JumpJump_1"},
      {&Unit::PlayJumpJump_2, "JumpJump_2"},
      {&Unit::PlaySlam, "Slam"},
      {&Unit::PlaySpell, "Spell"},
      {&Unit::PlaySpell_1, "Spell_1"},
      {&Unit::PlaySpell_2, "Spell_2"},
      {&Unit::PlaySpell1, "Spell1"},
      {&Unit::PlaySpellAir, "SpellAir"},
      {&Unit::PlayCombo, "Combo"},
      {&Unit::PlayComboAir, "ComboAir"},
  };
  for (const auto& [play, state] : plays) {
    (d->*play)();
    // The state is read after a single frame, before a short action has time to finish and move
    // on.
    rt->StepFrames(1);
    EXPECT_EQ(State(d), state);
  }
  // Each trigger leads somewhere from a walk.
  const std::pair<Fn, const char*> triggers[] = {
      {&Unit::SetTriggerDeath, "Death"},
      {&Unit::SetTriggerIdle, "Idle"},
      {&Unit::SetTriggerIntro1, "Intro1"},
      {&Unit::SetTriggerMove, "Move"},
      {&Unit::SetTriggerJump, "Jump"},
      {&Unit::SetTriggerAttack, "Attack"},
      {&Unit::SetTriggerJumpAttack, "JumpAttack"},
      {&Unit::SetTriggerJumpJump, "JumpJump"},
      {&Unit::SetTriggerSpell, "Spell"},
      {&Unit::SetTriggerFire, "Attack"},
      {&Unit::SetTriggerJumpFire, "JumpAttack"},
      {&Unit::SetTriggerGuard, "Guard"},
      {&Unit::SetTriggerGuard1, "Guard1"},
  };
  for (const auto& [trigger, state] : triggers) {
    // Every trigger starts from Move_1, so the result doesn't depend on the row before. It also
    // keeps the Move trigger testable, since its target is a different state from the starting
    // one.
    d->PlayMove_1();
    rt->StepFrames(1);
    (d->*trigger)();
    rt->StepFrames(1);
    EXPECT_EQ(State(d), state);
  }
  d->SetBoolGrounded(true);
  // Combo is set as an integer and as a float with different values, 2 and 3. Reading both back
  // shows that the two parameters share a name without overwriting each other.
  d->SetIntegerCombo(2);
  d->SetFloatCombo(3);
  d->SetFloatMove(1.f);
  d->SetFloatVertical(-4.f);
  d->SetFloatSkin(1.f);
  d->SetFloatState(2.f);
  d->SetFloatFiring(-1);
  eng::Animator& a = *d->animator;
  EXPECT_TRUE(a.GetBool("Grounded"));
  EXPECT_EQ(a.GetInteger("Combo"), 2);
  EXPECT_EQ(a.GetFloat("Combo"), 3.f);
  EXPECT_EQ(a.GetFloat("Move"), 1.f);
  EXPECT_EQ(a.GetFloat("Vertical"), -4.f);
  EXPECT_EQ(a.GetFloat("Skin"), 1.f);
  EXPECT_EQ(a.GetFloat("State"), 2.f);
  // This parameter's name is lower case, unlike the others, and has to match the controller's
  // spelling.
  EXPECT_EQ(a.GetFloat("firing"), -1.f);
  EXPECT_EQ(Warnings(log), std::vector<std::string>{});
}

TEST_F(FighterAnim, IdleDecidesOnEveryCycleAndActionsComeBackToIt) {
  // With 0.1 s frames an Idle cycle of 0.5 s is five frames, so the decision times fall on whole
  // frames.
  Start(0.1f);
  RegisterCoreContent();
  Dummy* d = Make();
  rt->StepSeconds(1.2f);
  EXPECT_EQ(d->decisions, 3);  // entered at 0, 0.5 and 1 s
  d->SetTriggerAttack();
  rt->StepFrames(1);
  EXPECT_EQ(State(d), "Attack");
  // Taken once the attack is running, so that the later difference counts only the return to Idle.
  int before = d->decisions;
  rt->StepSeconds(0.5f);
  // Exactly one call: the clip's event must not fire again on later frames of the same attack.
  EXPECT_EQ(d->hitboxOn, 1);
  EXPECT_EQ(State(d), "Idle");
  EXPECT_EQ(d->decisions, before + 1);

  // A jump lands only when the fighter says it is grounded.
  d->SetTriggerJump();
  rt->StepSeconds(1.f);
  // A full second after the jump the fighter is still falling, since elapsed time alone doesn't
  // end this state.
  EXPECT_EQ(State(d), "Fall");
  d->SetBoolGrounded(true);
  rt->StepFrames(1);
  EXPECT_EQ(State(d), "Ground");
  // Landing needs no further trigger: the Ground state plays out and leads back to Idle by itself.
  rt->StepSeconds(0.3f);
  EXPECT_EQ(State(d), "Idle");
}

}  // namespace
