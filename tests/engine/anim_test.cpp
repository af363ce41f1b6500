#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim_target.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_system.h"
#include "engine/resources/json_read.h"
#include "tests/support/headless.h"

namespace {

std::vector<std::string> g_calls;

int Count(const std::string& entry) {
  int n = 0;
  for (const auto& c : g_calls) n += c == entry;
  return n;
}

// Logs every state callback with the state's name.
class TestProbe : public eng::StateBehaviour {
 public:
  void Configure(const nlohmann::json& params) override { tag_ = params.value("tag", ""); }
  void OnStateEnter(eng::Animator&, const eng::StateInfo& s) override { Log("Enter:", s); }
  void OnStateExit(eng::Animator&, const eng::StateInfo& s) override { Log("Exit:", s); }

 private:
  void Log(const char* what, const eng::StateInfo& s) {
    g_calls.push_back(tag_ + what + std::string(s.name));
  }
  std::string tag_;
};

// Pooled effects hand themselves back by deactivating when their state ends.
class TestDeactivate : public eng::StateBehaviour {
 public:
  void OnStateExit(eng::Animator& a, const eng::StateInfo&) override { a.object().SetActive(false); }
};

// Receives the animation events and the sprite frames of the object it sits on.
class Receiver : public eng::Component, public eng::AnimTarget {
 public:
  explicit Receiver(std::string tag = "") : tag_(std::move(tag)) {
    BindMethod("Step", &Receiver::Step);
    BindMethod("Hit", &Receiver::Hit);
  }
  void Step(int i) { g_calls.push_back(tag_ + "Step" + std::to_string(i)); }
  void Hit(int i) { g_calls.push_back(tag_ + "Hit" + std::to_string(i)); }
  void SetSpriteFrame(std::string_view path) override { frames.emplace_back(path); }
  void SetAnimColor(eng::Color) override {}
  std::vector<std::string> frames;

 private:
  std::string tag_;
};

class Anim : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    g_calls.clear();
    eng::StateBehaviours::Register<TestProbe>("TestProbe");
    eng::StateBehaviours::Register<TestDeactivate>("TestDeactivate");
  }
  // An object with a receiver, an inactive "Hitbox" child and an animator on the example controller.
  eng::Animator* Make(const std::string& name = "Fighter") {
    obj = eng::CreateObject(name);
    receiver = obj->Add<Receiver>();
    hitbox = eng::CreateObject("Hitbox");
    hitbox->SetParent(obj, false);
    hitbox->SetActive(false);
    return obj->Add<eng::Animator>("Test/Example");
  }
  eng::Object* obj = nullptr;
  eng::Object* hitbox = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(Anim, TriggerTakesTransitionEntersThenFiresEventAndReturnsAtExitTime) {
  eng::Animator* a = Make();
  rt->StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter:Idle"}));

  g_calls.clear();
  a->SetTrigger("Attack");
  rt->StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit:Idle", "Enter:Attack"}));
  EXPECT_TRUE(a->IsInState("Attack"));
  EXPECT_FALSE(a->GetTrigger("Attack")) << "the transition consumes its trigger";
  EXPECT_FALSE(hitbox->IsActiveSelf());

  rt->StepSeconds(0.15f);  // past the event at 0.1 s and the hitbox key at 0.1 s
  EXPECT_EQ(Count("Hit7"), 1);
  EXPECT_TRUE(hitbox->IsActiveSelf());
  EXPECT_GT(hitbox->transform().localPosition().x, 0.2f);

  g_calls.clear();
  rt->StepSeconds(0.4f);  // past the 0.5 s clip end: back to Idle through the exit-time transition
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit:Attack", "Enter:Idle"}));
  EXPECT_FALSE(hitbox->IsActiveSelf());
  EXPECT_EQ(hitbox->transform().localPosition().x, 0.f) << "Idle does not animate it: bind-time value";
}

TEST_F(Anim, InterruptedStateRestoresWhatItAnimated) {
  eng::Animator* a = Make();
  a->Play("Attack");
  rt->StepSeconds(0.2f);
  ASSERT_TRUE(hitbox->IsActiveSelf());
  a->Play("Guard");
  rt->StepFrames(1);
  EXPECT_FALSE(hitbox->IsActiveSelf());
  EXPECT_EQ(Count("Hit7"), 1);
}

TEST_F(Anim, SpeedZeroFreezesTransitionsEventsAndBehavioursUntilSpeedOne) {
  eng::Animator* a = Make();
  rt->StepFrames(1);
  a->SetSpeed(0.f);
  const float t0 = a->NormalizedTime();
  g_calls.clear();
  a->SetTrigger("Attack");
  rt->StepSeconds(2.f);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(a->NormalizedTime(), t0);

  a->SetSpeed(1.f);
  rt->StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit:Idle", "Enter:Attack"}));
}

TEST_F(Anim, AFrozenAnimatorStillShowsAPlayedStateAtTheAskedTime) {
  eng::Animator* a = Make();
  rt->StepFrames(1);
  a->SetSpeed(0.f);
  a->Play("Attack", -1, 0.5f);
  rt->StepFrames(1);
  EXPECT_TRUE(a->IsInState("Attack"));
  EXPECT_FLOAT_EQ(hitbox->transform().localPosition().x, 0.5f) << "scrubbed to half-way";
  rt->StepSeconds(1.f);
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f) << "and stays there";
  EXPECT_TRUE(a->IsInState("Attack"));
}

TEST_F(Anim, PlayOfTheCurrentStateExitsAndEntersOnceInTheNextStep) {
  eng::Animator* a = Make();
  rt->StepSeconds(0.3f);
  g_calls.clear();
  a->Play("Idle");
  EXPECT_TRUE(g_calls.empty()) << "not at once";
  rt->StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit:Idle", "Enter:Idle"}));
  EXPECT_LT(a->NormalizedTime(), 0.05f);
  rt->StepFrames(3);
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(Anim, LoopingDoesNotReenterAndFiresEventsEveryCycleAcrossTheLoopPoint) {
  Start(0.7f);  // long frames: one step crosses the loop point
  eng::Animator* a = Make();
  rt->StepFrames(4);  // clip time 0 .. 2.8 s: events at 0.5, 1.5 and 2.5
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter:Idle", "Step1", "Step1", "Step1"}));
  EXPECT_NEAR(a->NormalizedTime(), 2.8f, 1e-4f);
  // Clip times after each step: 0.7, 0.4, 0.1, 0.8; a frame is written when the key changes.
  EXPECT_EQ(receiver->frames,
            (std::vector<std::string>{"Sprites/Test/Idle_1", "Sprites/Test/Idle_0", "Sprites/Test/Idle_1"}));
}

// One long frame over a short looping clip fires the event once for every loop it covers.
TEST_F(Anim, ShortLoopFiresItsEventOncePerLoopInOneLongFrame) {
  struct Case {
    const char* name;
    float clip, frame;
    int calls;
  } cases[] = {
      {"a 0.1 s loop over a 2.5 s frame", 0.1f, 2.5f, 25},
      {"a 0.01 s loop over a 10 s frame", 0.01f, 10.f, 1000},
      {"a 0.5 s loop over a 0.3 s frame", 0.5f, 0.3f, 1},
  };
  auto root = test::TempDir("anim");
  std::filesystem::create_directories(root / "Animators");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(root / "Animators" / "Spin.json")
        << R"({"states": [{"name": "Spin", "loop": true, "length": )" << c.clip << R"(, "events": [{"time": )"
        << c.clip / 2 << R"(, "method": "Step", "int": 1}]}]})";
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.assetsRoot = root.path();
    cfg.frameTime = c.frame;
    rt = std::make_unique<eng::Runtime>(cfg);
    g_calls.clear();
    eng::Object* o = eng::CreateObject("Spinner");
    o->Add<Receiver>();
    o->Add<eng::Animator>("Spin");
    rt->StepFrames(1);
    EXPECT_EQ(Count("Step1"), c.calls);
  }
}

TEST_F(Anim, SelfTransitionAtExitTimeReentersEveryCycleWithoutRepeatingEvents) {
  eng::Animator* a = Make();
  a->Play("Decide");
  rt->StepSeconds(1.1f);  // entries at 0, 0.5 and 1.0 s
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter:Decide", "Step0", "Exit:Decide", "Enter:Decide",
                                               "Step0", "Exit:Decide", "Enter:Decide", "Step0"}));
  EXPECT_LT(a->NormalizedTime(), 0.3f);
}

TEST_F(Anim, ReactivationResetsStateAndParameters) {
  eng::Animator* a = Make();
  a->Play("Attack");
  a->SetInteger("Combo", 2);
  a->SetFloat("Move", 3.f);
  rt->StepFrames(2);
  ASSERT_TRUE(a->IsInState("Attack"));
  a->SetTrigger("Attack");

  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(a->GetInteger("Combo"), 0);
  EXPECT_EQ(a->GetFloat("Move"), 0.f);
  EXPECT_FALSE(a->GetTrigger("Attack"));
  g_calls.clear();
  rt->StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter:Idle"})) << "entered afresh, the old state not exited";
}

TEST_F(Anim, DeactivatingInAnExitBehaviourStopsTheStepAndReuseStartsOver) {
  eng::Animator* a = Make();
  a->Play("Effect");
  rt->StepSeconds(0.3f);
  EXPECT_FALSE(obj->IsActiveSelf());
  EXPECT_EQ(Count("guard.Enter:Guard"), 0) << "the switch stopped with the object";
  obj->SetActive(true);
  g_calls.clear();
  rt->StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter:Idle"}));
}

TEST_F(Anim, UnscaledModeAnimatesUnderTimeScaleZeroAndScaledDoesNot) {
  eng::Animator* scaled = Make("Scaled");
  eng::Animator* unscaled = Make("Menu");
  unscaled->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
  eng::Time::SetTimeScale(0.f);
  rt->StepSeconds(0.6f);
  EXPECT_EQ(scaled->NormalizedTime(), 0.f);
  EXPECT_NEAR(unscaled->NormalizedTime(), 0.6f, 0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter:Idle", "Step1"})) << "only the unscaled one";
}

TEST_F(Anim, TriggerAndBoolOfTheSameNameAreIndependent) {
  eng::Animator* a = Make();
  rt->StepFrames(1);
  a->SetBool("Attack", true);
  EXPECT_FALSE(a->GetTrigger("Attack"));
  rt->StepFrames(1);
  EXPECT_TRUE(a->IsInState("Guard"));
  EXPECT_EQ(Count("guard.Enter:Guard"), 1) << "the behaviour got its params";

  a->SetBool("Attack", false);
  rt->StepFrames(1);
  a->SetTrigger("Attack");
  EXPECT_FALSE(a->GetBool("Attack"));
  rt->StepFrames(1);
  EXPECT_TRUE(a->IsInState("Attack"));
}

TEST_F(Anim, ConditionsOnIntAndFloatAllHaveToHold) {
  eng::Animator* a = Make();
  a->SetInteger("Combo", 1);
  a->SetFloat("Move", 1.f);
  rt->StepFrames(2);
  EXPECT_TRUE(a->IsInState("Idle"));
  a->SetInteger("Combo", 0);
  rt->StepFrames(1);
  EXPECT_TRUE(a->IsInState("Run"));
  a->SetFloat("Move", 0.f);
  rt->StepFrames(1);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(Anim, AnimatorsInOneTreeRunIndependently) {
  eng::Animator* parent = Make("Parent");
  eng::Object* child = eng::CreateObject("Spirit");
  child->SetParent(obj, false);
  child->Add<Receiver>("spirit.");
  eng::Animator* spirit = child->Add<eng::Animator>("Test/Example");
  spirit->SetTrigger("Attack");
  rt->StepSeconds(0.2f);
  EXPECT_TRUE(spirit->IsInState("Attack"));
  EXPECT_TRUE(parent->IsInState("Idle"));
  EXPECT_EQ(Count("spirit.Hit7"), 1);
  EXPECT_EQ(Count("Hit7"), 0) << "events reach only the animator's own object";
}

// On an animation event, switches other animators' objects on and off in the middle of the walk.
class Switcher : public eng::Component {
 public:
  Switcher() { BindMethod("Step", &Switcher::Step); }
  std::vector<eng::Object*> on, off;
  bool fired = false;
  void Step(int) {
    fired = true;
    for (eng::Object* o : off) o->SetActive(false);
    for (eng::Object* o : on) o->SetActive(true);
  }
};

// Animators run in the order they were made, each at most once a frame: one switched on mid-walk
// runs in this frame when it comes after the switcher and waits for the next one when it comes
// before, and the walk neither skips nor repeats the others when the list shifts under it.
TEST_F(Anim, AnimatorsSwitchedMidWalkKeepCreationOrderAndRunOnce) {
  eng::Animator* before = Make("Before");
  eng::Animator* before2 = Make("Before2");
  eng::Animator* woken = Make("WokenBefore");
  eng::Object* wokenBefore = obj;
  obj->SetActive(false);
  eng::Animator* waker = Make("Waker");
  auto* sw = obj->Add<Switcher>();
  eng::Animator* late = Make("WokenAfter");
  eng::Object* wokenAfter = obj;
  obj->SetActive(false);
  eng::Animator* after = Make("After");
  sw->off = {&before->object(), &before2->object()};
  sw->on = {wokenBefore, wokenAfter};

  for (int i = 0; i < 200 && !sw->fired; ++i) rt->StepFrames(1);
  ASSERT_TRUE(sw->fired);
  const float dt = eng::Time::deltaTime();
  EXPECT_EQ(after->NormalizedTime(), waker->NormalizedTime()) << "stepped exactly once";
  EXPECT_FLOAT_EQ(late->NormalizedTime(), dt) << "joined this frame's walk";
  EXPECT_EQ(woken->NormalizedTime(), 0.f) << "behind the walk: waits a frame";
  EXPECT_EQ(before->NormalizedTime(), 0.f) << "switched off and reset";
  EXPECT_EQ(before2->NormalizedTime(), 0.f);

  rt->StepFrames(1);
  EXPECT_FLOAT_EQ(woken->NormalizedTime(), dt);
  EXPECT_FLOAT_EQ(late->NormalizedTime(), 2 * dt);
  EXPECT_EQ(after->NormalizedTime(), waker->NormalizedTime());
}

// Pooled objects leave their place in the walk and take it again: one switched off and on again
// in the middle of the walk is reset and keeps its creation-order place, as does one woken after
// sleeping through earlier frames.
TEST_F(Anim, AnimatorsSwitchedOffAndOnAgainKeepTheirPlaceInTheWalk) {
  eng::Animator* before = Make("Before");
  Make("Waker");
  auto* sw = obj->Add<Switcher>();
  eng::Animator* after = Make("After");
  eng::Animator* sleeper = Make("Sleeper");
  auto& system = rt->GetService<eng::AnimatorSystem>();
  const size_t live = system.liveCount();
  rt->StepFrames(1);
  sleeper->object().SetActive(false);
  EXPECT_EQ(system.liveCount(), live - 1);
  sw->off = {&before->object(), &after->object()};
  sw->on = {&before->object(), &after->object(), &sleeper->object()};

  for (int i = 0; i < 200 && !sw->fired; ++i) rt->StepFrames(1);
  ASSERT_TRUE(sw->fired);
  const float dt = eng::Time::deltaTime();
  EXPECT_EQ(system.liveCount(), live);
  EXPECT_EQ(before->NormalizedTime(), 0.f) << "reset, behind the walk: waits a frame";
  EXPECT_FLOAT_EQ(after->NormalizedTime(), dt) << "reset, then stepped once in this walk";
  EXPECT_FLOAT_EQ(sleeper->NormalizedTime(), dt);

  rt->StepFrames(1);
  EXPECT_FLOAT_EQ(before->NormalizedTime(), dt);
  EXPECT_FLOAT_EQ(after->NormalizedTime(), 2 * dt);
  EXPECT_FLOAT_EQ(sleeper->NormalizedTime(), 2 * dt);
}

TEST_F(Anim, UnknownNamesAreLoggedOnceAndIgnored) {
  eng::LogCapture log;
  eng::Animator* a = Make();
  for (int i = 0; i < 2; ++i) {
    a->SetTrigger("NoSuchTrigger");
    a->SetFloat("Attack", 1.f);  // only a trigger and a bool exist under that name
    a->Play("NoSuchState");
  }
  a->Play("Orphan");
  rt->StepFrames(1);
  a->Play("Orphan");
  rt->StepFrames(1);
  EXPECT_TRUE(a->IsInState("Orphan"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "Animator parameter 'Attack' (float) not found in 'Test/Example'"));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "Animator state 'NoSuchState' not found in 'Test/Example'"));
}

TEST_F(Anim, BadOrMissingControllersAreLoggedAndLeaveAnInertAnimator) {
  auto root = test::TempDir("anim");
  std::filesystem::create_directories(root / "Animators");
  std::ofstream(root / "Animators" / "Broken.json") << "{ \"layers\": [ ";
  std::ofstream(root / "Animators" / "Partial.json")
      << R"({"states": [{"name": "A", "behaviours": ["NotRegistered"]}, {"name": "A"}],
            "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1},
                            {"from": "Any", "to": "A", "conditions": [{"trigger": "Undeclared"}]}]})";
  eng::RuntimeConfig cfg;
  cfg.assetsRoot = root.path();
  rt.reset();
  rt = std::make_unique<eng::Runtime>(cfg);
  eng::LogCapture log;
  eng::Object* o = eng::CreateObject("o");
  auto* broken = o->Add<eng::Animator>("Broken");
  auto* missing = o->Add<eng::Animator>("NotThere");
  auto* partial = o->Add<eng::Animator>("Partial");
  rt->StepFrames(2);
  broken->SetTrigger("X");
  missing->Play("Y");
  EXPECT_EQ(broken->controller(), nullptr);
  EXPECT_EQ(missing->controller(), nullptr);
  EXPECT_EQ(broken->CurrentStateName(), "");
  EXPECT_TRUE(partial->IsInState("A"));
  EXPECT_EQ(partial->controller()->layers[0].transitions.size(), 0u);
  EXPECT_GE(log.Count(eng::LogLevel::Warning), 6);
}

// Counts its state's updates; the plain kind keeps the base's empty update.
class TestTicker : public eng::StateBehaviour {
 public:
  void OnStateUpdate(eng::Animator&, const eng::StateInfo& s) override {
    g_calls.push_back("Tick:" + std::string(s.name));
  }
};
class TestPlain : public eng::StateBehaviour {};

// Update behaviours run once every step of their state, beside kinds that have no update, in a
// state entered at once and in one switched to later; a kind made by a bare factory always counts.
TEST_F(Anim, StateUpdatesReachEveryBehaviourThatTakesThemEachStep) {
  eng::StateBehaviours::Register<TestTicker>("TestTicker");
  eng::StateBehaviours::Register<TestPlain>("TestPlain");
  eng::StateBehaviours::Register("TestFactoryPlain", [] { return std::make_unique<TestPlain>(); });
  EXPECT_TRUE(eng::StateBehaviours::Create("TestTicker")->TakesStateUpdate());
  EXPECT_FALSE(eng::StateBehaviours::Create("TestPlain")->TakesStateUpdate());
  EXPECT_TRUE(eng::StateBehaviours::Create("TestFactoryPlain")->TakesStateUpdate());

  auto root = test::TempDir("anim");
  std::filesystem::create_directories(root / "Animators");
  std::ofstream(root / "Animators" / "Ticks.json") << R"({"layers": [{"name": "Base", "states": [
      {"name": "Quiet", "length": 0.05, "behaviours": ["TestPlain", "TestFactoryPlain"],
       "transitions": [{"to": "Busy", "exitTime": 1}]},
      {"name": "Busy", "loop": true, "behaviours": ["TestPlain", "TestTicker", "TestPlain"]}]}]})";
  eng::RuntimeConfig cfg;
  cfg.assetsRoot = root.path();
  rt.reset();
  rt = std::make_unique<eng::Runtime>(cfg);
  auto* a = eng::CreateObject("o")->Add<eng::Animator>("Ticks");
  rt->StepFrames(2);
  EXPECT_TRUE(g_calls.empty()) << "no update-taking behaviour in the first state";
  for (int i = 0; i < 10 && !a->IsInState("Busy"); ++i) rt->StepFrames(1);
  ASSERT_TRUE(a->IsInState("Busy"));
  EXPECT_EQ(Count("Tick:Busy"), 1) << "the step that switched";
  rt->StepFrames(3);
  EXPECT_EQ(Count("Tick:Busy"), 4);
}

// A state that only waits for its exit time is stepped without its checks until close to the exit
// point: it still leaves in the first step whose summed clip time reaches the point (float sums
// that fall just short or land on it), at once when entered past it, and early when a condition
// of another way out holds first.
TEST_F(Anim, AWaitingStateLeavesInTheStepThatReachesItsExitPoint) {
  struct Case {
    const char* name;
    float length, exitTime, frame, start;
    int leaves;  // the step that exits it
  } cases[] = {
      {"ten 0.02 s frames sum to just under 0.2 s", 0.2f, 1.f, 0.02f, 0.f, 11},
      {"three 0.1 s frames land on 0.3 s", 0.3f, 1.f, 0.1f, 0.f, 3},
      {"four quarter frames land on 1 s", 1.f, 1.f, 0.25f, 0.f, 4},
      {"sixty 1/60 s frames fall short of 1 s", 1.f, 1.f, 1.f / 60.f, 0.f, 61},
      {"half-way through a 10 s clip", 10.f, 0.5f, 0.1f, 0.f, 51},
      {"entered past its exit point", 1.f, 1.f, 0.1f, 1.5f, 2},
  };
  auto root = test::TempDir("anim");
  std::filesystem::create_directories(root / "Animators");
  auto start = [&](float frame) {
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.assetsRoot = root.path();
    cfg.frameTime = frame;
    rt = std::make_unique<eng::Runtime>(cfg);
    g_calls.clear();
    return eng::CreateObject("Popup")->Add<eng::Animator>("Wait");
  };
  auto stepsUntilExit = [&](int most) {
    for (int n = 1; n <= most; ++n) {
      rt->StepFrames(1);
      if (Count("Exit:Wait")) return n;
    }
    return -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(root / "Animators" / "Wait.json")
        << R"({"states": [{"name": "Off"}, {"name": "Wait", "length": )" << c.length
        << R"(, "behaviours": ["TestProbe"], "transitions": [{"to": "Off", "exitTime": )" << c.exitTime
        << "}]}]}";
    start(c.frame)->Play("Wait", -1, c.start);
    EXPECT_EQ(stepsUntilExit(200), c.leaves);
  }

  std::ofstream(root / "Animators" / "Wait.json") << R"({"parameters": [{"name": "Cut", "type": "bool"}],
      "states": [{"name": "Off"}, {"name": "Wait", "length": 1000, "behaviours": ["TestProbe"],
                  "transitions": [{"to": "Off", "exitTime": 1},
                                  {"to": "Off", "conditions": [{"bool": "Cut", "value": true}]}]}]})";
  eng::Animator* a = start(0.1f);
  a->Play("Wait");
  rt->StepFrames(3);
  a->SetBool("Cut", true);
  EXPECT_EQ(stepsUntilExit(5), 1);
}

// A looping sprite with nothing else to do is stepped without its checks between keys: each frame
// is still shown in the step whose clip time reaches its key (sums just short of a key wait one
// more step), and the loop wraps in the step that reaches its end.
TEST_F(Anim, ASpriteLoopShowsEachFrameInTheStepThatReachesItsKey) {
  struct Case {
    const char* name;
    float length, frame;
    int keys;                                // at 0, 0.1, 0.2 ... s; in the quarter case at 0 and 0.5 s
    std::vector<std::pair<int, int>> shows;  // step, frame shown
  } cases[] = {
      {"0.02 s frames over three keys of 0.1 s", 0.3f, 0.02f, 3, {{1, 0}, {6, 1}, {11, 2}, {16, 0}, {21, 1}}},
      {"quarter frames land on the key and the end", 1.f, 0.25f, 0, {{1, 0}, {2, 1}, {4, 0}, {6, 1}, {8, 0}}},
      {"1/60 s frames over two keys", 0.2f, 1.f / 60.f, 2, {{1, 0}, {6, 1}, {12, 0}, {18, 1}}},
  };
  auto root = test::TempDir("anim");
  std::filesystem::create_directories(root / "Animators");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream json(root / "Animators" / "Spin.json");
    json << R"({"states": [{"name": "Spin", "loop": true, "length": )" << c.length
         << R"(, "tracks": [{"type": "sprite", "keys": [)";
    if (c.keys == 0) json << R"([0, "Test/F0"], [0.5, "Test/F1"])";
    for (int k = 0; k < c.keys; ++k)
      json << (k ? ", " : "") << "[" << k / 10.f << R"(, "Test/F)" << k << "\"]";
    json << "]}]}]}";
    json.close();
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.assetsRoot = root.path();
    cfg.frameTime = c.frame;
    rt = std::make_unique<eng::Runtime>(cfg);
    eng::Object* o = eng::CreateObject("Bullet");
    auto* shown = o->Add<Receiver>();
    o->Add<eng::Animator>("Spin");
    std::vector<std::pair<int, int>> seen;
    for (int n = 1; n <= c.shows.back().first; ++n) {
      const size_t before = shown->frames.size();
      rt->StepFrames(1);
      for (size_t i = before; i < shown->frames.size(); ++i)
        seen.emplace_back(n, shown->frames[i].back() - '0');
    }
    EXPECT_EQ(seen, c.shows);
  }
}

// Event arguments and state numbers of the wrong kind or range keep their defaults, named once.
TEST_F(Anim, ControllerFieldsOfTheWrongKindKeepTheirDefaults) {
  struct Case {
    const char* name;
    const char* event;  // fields of the event besides time and method
    const char* state;  // fields of the state besides name and events
    int i;
    float f, length;
    bool warned;
  } cases[] = {
      {"whole int", R"("int": 7)", "", 7, 0.f, 1.f, false},
      {"int written as a float", R"("int": 7.0)", "", 7, 0.f, 1.f, false},
      {"fraction for an int", R"("int": 3.7)", "", 0, 0.f, 1.f, true},
      {"boolean for an int", R"("int": true)", "", 0, 0.f, 1.f, true},
      {"int past the int range", R"("int": 10000000000)", "", 0, 0.f, 1.f, true},
      {"float past the float range", R"("float": 1e300)", "", 0, 0.f, 1.f, true},
      {"string for a float", R"("float": "x")", "", 0, 0.f, 1.f, true},
      {"length past the float range", R"("int": 1)", R"(, "length": 1e300)", 1, 0.f, 1.f, true},
      {"length of the wrong kind", R"("int": 1)", R"(, "length": [2])", 1, 0.f, 1.f, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    std::string text =
        std::string(R"({"states": [{"name": "S", "events": [{"time": 0.5, "method": "Step", )") + c.event +
        "}]" + c.state + "}]}";
    auto ctl = eng::AnimatorController::Parse("Test/Fields" + std::to_string(n++), text);
    ASSERT_NE(ctl, nullptr);
    const eng::AnimState& st = ctl->layers.at(0).states.at(0);
    ASSERT_EQ(st.events.size(), 1u);
    EXPECT_EQ(st.events[0].arg.i, c.i);
    EXPECT_EQ(st.events[0].arg.f, c.f);
    EXPECT_EQ(st.length, c.length);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warned ? 1 : 0);
    for (const auto& l : log.lines()) EXPECT_NE(l.text.find("Test/Fields"), std::string::npos) << l.text;
  }
}

// A behaviour's params are kept as a copy: nested past the bound they are dropped with a warning
// rather than copied (which would run out of stack); at the bound they are kept.
TEST_F(Anim, DeeplyNestedBehaviourParamsAreRefused) {
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const int bound = eng::JsonRead::kMaxDepth;
  eng::LogCapture log;
  auto ctl = eng::AnimatorController::Parse(
      "Test/DeepParams", R"({"states": [{"name": "S", "behaviours": [{"name": "A", "params": )" +
                             nested(bound) + R"(}, {"name": "B", "params": )" + nested(bound + 1) +
                             R"(}, {"name": "C", "params": )" + nested(500000) + "}]}]}");
  ASSERT_NE(ctl, nullptr);
  const auto& behaviours = ctl->layers.at(0).states.at(0).behaviours;
  ASSERT_EQ(behaviours.size(), 3u);
  EXPECT_TRUE(behaviours[0].params->is_array());
  EXPECT_EQ(*behaviours[1].params, nlohmann::json::object());
  EXPECT_EQ(*behaviours[2].params, nlohmann::json::object());
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning,
                   "Animator controller 'Test/DeepParams': state 'S': behaviour 'B' has params nested "
                   "deeper than 32 levels; none are kept"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
}

}  // namespace
