/*
 * Exercises the object and component core: the order in which hooks run, deferred destruction,
 * scene switches, finds, world matrices and services. Probe components write their hook calls to
 * the shared g_log, and the Lifecycle scenarios drive a runtime and compare that log with an
 * expected list. The Core tests mainly question the engine directly and compare its shortcuts and
 * caches with a plain calculation or a known answer. Much depends on where StepFrames stands,
 * because Start, Update and the real end of a destroyed object happen inside a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/headless.h"

namespace {

// Shared by the probes and the scenarios, which push markers starting with "--" of their own. A
// hook logged before a marker ran inside the calls above it. The log outlives a test, so a test
// that compares it must clear it first.
std::vector<std::string> g_log;

// Records every hook with its name.
class Probe : public eng::Component {
 public:
  explicit Probe(std::string n = "p") : n_(std::move(n)) {}
  void OnCreate() override { g_log.push_back(n_ + ".Create"); }
  void OnEnable() override { g_log.push_back(n_ + ".Enable"); }
  void OnStart() override { g_log.push_back(n_ + ".Start"); }
  void Update() override {
    g_log.push_back(n_ + ".Update");
    // Runs after the log entry, so whatever the callback sets off is logged behind this probe's
    // own Update.
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { g_log.push_back(n_ + ".Disable"); }
  void OnDestroy() override { g_log.push_back(n_ + ".Destroy"); }
  std::function<void(Probe&)> onUpdate;

 private:
  std::string n_;
};

using Steps = std::function<void(eng::Runtime&)>;
// One row of the hook order table: the steps to run on a fresh runtime and the complete log they
// must leave, markers included.
struct Scenario {
  const char* name;
  Steps run;
  std::vector<std::string> expected;
};

// Builds one object with probes a and b, in that order. The inactive variant switches the object
// off after adding them, still inside the build function; since no hook may be logged for it until
// activation, hooks have to wait until the build is done.
eng::Template ProbeTemplate(bool active) {
  return eng::Template("Probe", [active](eng::Object& root, const nlohmann::json&) {
    root.Add<Probe>("a");
    root.Add<Probe>("b");
    if (!active) root.SetActive(false);
  });
}

// GoogleTest finds this by its name and argument type when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

class Lifecycle : public test::Headless, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Lifecycle, HookOrder) {
  // Entries from an earlier scenario would otherwise stand in front of this one's.
  g_log.clear();
  GetParam().run(*rt);
  EXPECT_EQ(g_log, GetParam().expected);
}

const Scenario kScenarios[] = {
    {"InstantiateActive",
     [](eng::Runtime& rt) {
       eng::Instantiate(ProbeTemplate(true));
       // Create and Enable belong in front of this marker, as they run inside Instantiate; Start
       // waits for the frame that follows.
       g_log.push_back("--returned");
       rt.StepFrames(1);
     },
     {"a.Create", "a.Enable", "b.Create", "b.Enable", "--returned", "a.Start", "b.Start", "a.Update",
      "b.Update"}},
    {"InstantiateInactiveThenActivate",
     [](eng::Runtime& rt) {
       eng::Object* o = eng::Instantiate(ProbeTemplate(false));
       // This frame must leave nothing in the log: on an object that has never been active not
       // even Create runs.
       rt.StepFrames(1);
       g_log.push_back("--activate");
       // The late Create and Enable run inside this call, not at the next frame.
       o->SetActive(true);
       g_log.push_back("--frame");
       rt.StepFrames(1);
     },
     {"--activate", "a.Create", "a.Enable", "b.Create", "b.Enable", "--frame", "a.Start", "b.Start",
      "a.Update", "b.Update"}},
    {"AddOnActiveObject",
     [](eng::Runtime& rt) {
       eng::Object* o = eng::CreateObject("o");
       o->Add<Probe>("a");
       g_log.push_back("--added");
       // Two frames give two updates but a single Start.
       rt.StepFrames(2);
     },
     {"a.Create", "a.Enable", "--added", "a.Start", "a.Update", "a.Update"}},
    {"DeactivateAndReactivate",
     [](eng::Runtime& rt) {
       eng::Object* o = eng::CreateObject("o");
       o->Add<Probe>("a");
       rt.StepFrames(1);
       o->SetActive(false);
       // A frame while inactive adds no Update. After reactivation Enable comes again but Start
       // does not, as it runs once in a component's life.
       rt.StepFrames(1);
       o->SetActive(true);
       rt.StepFrames(1);
     },
     {"a.Create", "a.Enable", "a.Start", "a.Update", "a.Disable", "a.Enable", "a.Update"}},
    {"DisableAndEnableComponent",
     [](eng::Runtime& rt) {
       eng::Object* o = eng::CreateObject("o");
       Probe* p = o->Add<Probe>("a");
       // Add has already run Create and Enable by now, so switching off logs a Disable even though
       // Start never ran. Start is still owed and comes in the first frame after enabling.
       p->SetEnabled(false);
       rt.StepFrames(1);  // no start while disabled
       p->SetEnabled(true);
       rt.StepFrames(1);
     },
     {"a.Create", "a.Enable", "a.Disable", "a.Enable", "a.Start", "a.Update"}},
    {"DestroyInsideUpdate",
     [](eng::Runtime& rt) {
       eng::Object* o = eng::CreateObject("o");
       Probe* a = o->Add<Probe>("a");
       // Made after o, so b would update after a. That order is what lets a destroy b before b's
       // turn in the same frame.
       eng::Object* o2 = eng::CreateObject("o2");
       o2->Add<Probe>("b");
       a->onUpdate = [o2](Probe&) { eng::Destroy(o2); };
       rt.StepFrames(1);
       g_log.push_back("--next");
       // The callback holds a plain pointer to o2, which is gone after the last frame, so it must
       // be dropped before a updates again.
       a->onUpdate = nullptr;
       rt.StepFrames(1);
     },
     // b is skipped in the frame it was destroyed; the hooks run at the end of that frame.
     {"a.Create", "a.Enable", "b.Create", "b.Enable", "a.Start", "b.Start", "a.Update", "b.Disable",
      "b.Destroy", "--next", "a.Update"}},
    {"SceneSwitchKeepsPersistent",
     [](eng::Runtime& rt) {
       // Registering stores a name, an index and a build function; the objects are made when the
       // scene is loaded.
       eng::Scenes::Register("LifeA", 40, [] { eng::CreateObject("sceneObj")->Add<Probe>("s"); });
       eng::Scenes::Register("LifeB", 41, [] { eng::CreateObject("other")->Add<Probe>("n"); });
       rt.LoadSceneNow("LifeA");
       eng::Object* keep = eng::CreateObject("keep");
       keep->Add<Probe>("k");
       // Takes k out of the scene's fate: across the switch it logs no Disable or Destroy and
       // simply goes on updating, while s is torn down.
       eng::MarkPersistent(keep);
       rt.StepFrames(1);
       g_log.push_back("--switch");
       // Just a request. The old scene still gets its update in the coming frame, then s is
       // destroyed and n created at the end of it, so n starts one frame later.
       eng::LoadScene("LifeB");
       rt.StepFrames(1);
       g_log.push_back("--after");
       rt.StepFrames(1);
     },
     {"s.Create", "s.Enable", "k.Create", "k.Enable", "s.Start", "k.Start", "s.Update", "k.Update",
      "--switch", "s.Update", "k.Update", "s.Disable", "s.Destroy", "n.Create", "n.Enable", "--after",
      "n.Start", "k.Update", "n.Update"}},
};

// The name becomes part of the test's name, where GoogleTest accepts no spaces, so scenario names
// are written as one word.
INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

class Core : public test::Headless {};

TEST_F(Core, SceneBuildRunsEveryCreateBeforeAnyStart) {
  g_log.clear();
  eng::Scenes::Register("LifeC", 42, [] {
    // One object is made directly and the other from a template, so both ways of building must
    // wait with Start until the whole scene stands.
    eng::CreateObject("one")->Add<Probe>("x");
    eng::Instantiate(ProbeTemplate(true));
  });
  rt->LoadSceneNow("LifeC");
  rt->StepFrames(1);
  std::vector<std::string> want{"x.Create", "x.Enable", "a.Create", "a.Enable", "b.Create", "b.Enable",
                                "x.Start",  "a.Start",  "b.Start",  "x.Update", "a.Update", "b.Update"};
  EXPECT_EQ(g_log, want);
}

TEST_F(Core, RefEmptiesOnlyAfterTheDeferredDestroy) {
  eng::Object* o = eng::CreateObject("o");
  Probe* p = o->Add<Probe>();
  eng::Ref<eng::Object> ro(o);
  eng::Ref<Probe> rp(p);
  eng::Destroy(o);
  // A Ref answers two questions: as a bool, whether the object still exists, and through IsAlive,
  // whether it is not yet marked. Between Destroy and the end of the frame the two differ.
  EXPECT_TRUE(ro);  // still there this frame
  EXPECT_FALSE(ro.IsAlive());
  EXPECT_EQ(eng::FindByName("o"), nullptr);  // finds skip it already
  // The plain pointer o may still be used here because the object goes away inside StepFrames. Its
  // components already count as gone.
  EXPECT_EQ(o->Get<Probe>(), nullptr);
  rt->StepFrames(1);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
}

TEST_F(Core, FindsSeeOnlyActiveObjectsButDisabledComponents) {
  eng::Object* a = eng::CreateObject("a");
  a->SetTag("AI");
  Probe* p = a->Add<Probe>();
  // Disabling the component does not hide it from FindFirst, whereas b's inactive object is left
  // out of both the tag and the name lookup.
  p->SetEnabled(false);
  eng::Object* b = eng::CreateObject("b");
  b->SetTag("AI");
  b->SetActive(false);
  EXPECT_EQ(eng::FindFirst<Probe>(), p);
  EXPECT_EQ(eng::FindAllWithTag("AI").size(), 1u);
  EXPECT_EQ(eng::FindByName("b"), nullptr);
  b->SetActive(true);
  EXPECT_EQ(eng::FindByName("b"), b);
}

TEST_F(Core, MirroredParentFlipsChildren) {
  eng::Object* parent = eng::CreateObject("parent");
  parent->transform().SetPosition(eng::Vec3(10, 0, 0));
  eng::Object* child = eng::CreateObject("child");
  child->SetParent(parent, false);
  child->transform().SetLocalPosition(eng::Vec3(2, 1, 0));
  child->transform().SetLocalEulerAngles(eng::Vec3(0, 0, 30));
  // Half a turn about y sends the child's offset (2, 1, 0) to (-2, 1, 0), which with the parent at
  // x = 10 puts it at (8, 1, 0).
  parent->transform().SetLocalEulerAngles(eng::Vec3(0, 180, 0));
  eng::Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 8.f, 1e-5);
  EXPECT_NEAR(p.y, 1.f, 1e-5);
  // Turned by 30 degrees the child's right has x = cos 30, about 0.87; the parent's half turn
  // makes that -0.87.
  EXPECT_NEAR(child->transform().right().x, -std::cos(30 * eng::kDeg2Rad), 1e-5);
  EXPECT_EQ(child->transform().eulerAngles(), eng::Vec3(0, 180, 30));
  // Re-parenting with keepWorld leaves the world pose alone.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 8.f, 1e-5);
  // With no parent left, the local angles have to take over what were the world angles.
  EXPECT_EQ(child->transform().localEulerAngles(), eng::Vec3(0, 180, 30));
}

// The product of the local matrices from the object up, as the world matrix is defined.
glm::mat4 ChainMatrix(const eng::Object& o) {
  glm::mat4 m = o.transform().localMatrix();
  // Parents are multiplied on from the left: for c under b under a this gives A * (B * C). It
  // reads local matrices afresh on each call and so cannot be caught out by a stale world matrix.
  for (const eng::Object* p = o.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

TEST_F(Core, CachedWorldMatricesFollowEveryChangeUpTheChain) {
  eng::Object* a = eng::CreateObject("a");
  eng::Object* b = eng::CreateObject("b");
  eng::Object* c = eng::CreateObject("c");
  eng::Object* d = eng::CreateObject("d");
  b->SetParent(a, false);
  c->SetParent(b, false);
  c->transform().SetLocalPosition(eng::Vec3(1, 2, 0));
  d->transform().SetLocalPosition(eng::Vec3(-4, 0, 0));
  // The changes run in this order and build on each other: the move of d matters because c was put
  // under it one step before, and the return to b starts from that pose.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"grandparent moves", [&] { a->transform().SetLocalPosition(eng::Vec3(3, 0, 0)); }},
      {"parent turns", [&] { b->transform().SetLocalEulerAngles(eng::Vec3(0, 0, 33)); }},
      {"parent mirrors", [&] { b->transform().SetLocalEulerAngles(eng::Vec3(0, 180, 10)); }},
      {"grandparent scales", [&] { a->transform().SetLocalScale(eng::Vec3(2, 0.5f, 1)); }},
      {"parent placed in world", [&] { b->transform().SetPosition(eng::Vec3(7, 7, 0)); }},
      {"moved under another", [&] { c->SetParent(d, false); }},
      {"new parent moves", [&] { d->transform().SetLocalEulerAngles(eng::Vec3(0, 0, 90)); }},
      {"back under b keeping its pose", [&] { c->SetParent(b, true); }},
      {"itself", [&] { c->transform().SetLocalScale(eng::Vec3(3, 3, 1)); }},
  };
  for (const auto& [what, change] : changes) {
    c->transform().position();  // fills the cache before the change
    change();
    // Read before the full matrix: the position is worked out on its own, and must agree exactly.
    EXPECT_EQ(c->transform().position(), eng::Vec3(ChainMatrix(*c)[3])) << what;
    EXPECT_EQ(c->transform().worldMatrix(), ChainMatrix(*c)) << what;
    // b stands between a and c, so it must follow a's changes while staying correct when c leaves
    // it and comes back.
    EXPECT_EQ(b->transform().worldMatrix(), ChainMatrix(*b)) << what;
  }
  // A child moved under a parent already marked for destruction survives as a root.
  eng::Object* dying = eng::CreateObject("dying");
  dying->transform().SetLocalPosition(eng::Vec3(100, 0, 0));
  eng::Destroy(dying);
  c->SetParent(dying, false);
  // Fills the cache with a matrix that includes the dying parent's offset of 100. If losing the
  // parent did not clear it, the comparison after the frame would see the old place.
  c->transform().position();
  rt->StepFrames(1);
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(c->transform().worldMatrix(), c->transform().localMatrix());
}

// An unturned local matrix skips its rotation; it must still equal the full product in every bit,
// signed zeros and non-finite positions included.
TEST_F(Core, UnturnedLocalMatrixIsTheFullProductBitForBit) {
  // An infinity matters because 0 * infinity is NaN: in the full product an infinite x also spoils
  // the y and z entries of the last column, and a shortcut that just copied the position would
  // miss that.
  const float inf = std::numeric_limits<float>::infinity();
  const eng::Vec3 positions[] = {{-0.f, -0.f, -0.f}, {-3.5f, 2.f, -0.f}, {1e30f, -1e-30f, 0.f},
                                 {inf, 0.f, -1.f},   {0.f, -inf, 0.f},   {std::nanf(""), 1.f, 2.f}};
  eng::Object* o = eng::CreateObject("o");
  for (const eng::Vec3& p : positions) {
    o->transform().SetLocalPosition(p);
    o->transform().SetLocalScale(eng::Vec3(-1.f, 0.5f, 1.f));
    // The second factor stands for the rotation of an unturned object. It looks idle but is the
    // very product the engine leaves out.
    glm::mat4 full = glm::translate(glm::mat4(1.f), p) * glm::mat4(1.f);
    full = glm::scale(full, eng::Vec3(-1.f, 0.5f, 1.f));
    const glm::mat4& local = o->transform().localMatrix();
    // Bit for bit, signed zeros included; a NaN's sign and payload are the CPU's and the
    // compiler's choice, so any NaN matches any NaN.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        if (std::isnan(full[c][r])) {
          EXPECT_TRUE(std::isnan(local[c][r])) << c << "," << r << " at " << p.x << " " << p.y << " " << p.z;
          continue;
        }
        // Comparing with == would not do, since it takes -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&local[c][r], &full[c][r], sizeof(float)), 0)
            << c << "," << r << " at " << p.x << " " << p.y << " " << p.z;
      }
  }
}

// Finds by tag answer from a list kept per tag: it must keep creation order whatever order the
// tags are given in, and follow retagging, deactivation and destruction.
TEST_F(Core, FindsByTagKeepCreationOrderThroughRetagsAndDeaths) {
  eng::Object* a = eng::CreateObject("a");
  eng::Object* b = eng::CreateObject("b");
  eng::Object* c = eng::CreateObject("c");
  // Tagged in the order c, a, b on purpose: a list that simply appended would answer c first
  // instead of a.
  c->SetTag("T");
  a->SetTag("T");
  b->SetTag("T");
  using List = std::vector<eng::Object*>;
  // Collects through ForEachWithTag, so the walk by callback is held to the same order as the
  // finds that return a list or a single object.
  auto each = [](std::string_view tag) {
    List out;
    eng::CurrentWorld().ForEachWithTag(tag, [&out](eng::Object& o) { out.push_back(&o); });
    return out;
  };
  EXPECT_EQ(eng::FindAllWithTag("T"), (List{a, b, c}));
  b->SetTag("U");
  EXPECT_EQ(each("T"), (List{a, c}));
  EXPECT_EQ(eng::FindWithTag("U"), b);
  // a comes first in the list, so the answer c shows that inactive objects are passed over rather
  // than ending the search.
  a->SetActive(false);
  EXPECT_EQ(eng::FindWithTag("T"), c);
  // Switched on again before the destroy, so that its absence afterwards comes from the mark and
  // not from being inactive.
  a->SetActive(true);
  eng::Destroy(a);
  EXPECT_EQ(eng::FindWithTag("T"), c);  // marked is gone at once
  rt->StepFrames(1);
  EXPECT_EQ(each("T"), (List{c}));
  c->SetTag("Untagged");
  // The list for T has run empty, which must answer the same as a tag no object ever had.
  EXPECT_EQ(eng::FindWithTag("T"), nullptr);
  EXPECT_EQ(eng::FindWithTag("Nobody"), nullptr);
  const List untagged = eng::FindAllWithTag("Untagged");
  // Tests membership instead of the whole list, so other untagged objects in the world do not
  // matter.
  EXPECT_NE(std::find(untagged.begin(), untagged.end(), c), untagged.end());
  EXPECT_EQ(std::find(untagged.begin(), untagged.end(), b), untagged.end());
}

// A service made on first use and remembered: each runtime answers with its own, and one made
// after an earlier runtime went away is found anew rather than the old one's.
class Counter : public eng::Service {
 public:
  // GetService passes in the runtime it is called on; keeping the reference lets the test see who
  // made the service.
  explicit Counter(eng::Runtime& owner) : owner(owner) {}
  eng::Runtime& owner;
};

TEST_F(Core, ServicesAreFoundInTheirOwnRuntimeOnly) {
  Counter& first = rt->GetService<Counter>();
  EXPECT_EQ(&rt->GetService<Counter>(), &first);
  EXPECT_EQ(&first.owner, rt.get());
  // Puts a new runtime in rt. The reference first belongs to the old one and must not be used from
  // here on.
  Start(1.f / 60.f);
  // FindService looks without making anything, so it gives null until GetService has built the
  // service in this runtime.
  EXPECT_EQ(rt->FindService<Counter>(), nullptr);
  Counter& second = rt->GetService<Counter>();
  EXPECT_EQ(&second.owner, rt.get());
  EXPECT_EQ(rt->FindService<Counter>(), &second);
}

// The flag frame loops read agrees with the object's own state through every way a component stops
// or starts counting, a component added to an object already marked for destruction included.
TEST_F(Core, ActiveAndEnabledFollowsTheObjectThroughEveryChange) {
  eng::Object* root = eng::CreateObject("root");
  eng::Object* o = eng::CreateObject("o");
  eng::Object* other = eng::CreateObject("other");
  o->SetParent(root);
  Probe* p = o->Add<Probe>();
  // Stays null until the step that adds it to the dying object; the loop below skips it up to
  // then.
  Probe* late = nullptr;
  // The order matters, as each step starts from the state the last one left. With root off, moving
  // o under other makes it active and moving it back makes it inactive again. No frame is stepped,
  // so p and late stay valid after the destroy.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"disabled", [&] { p->SetEnabled(false); }},
      {"enabled", [&] { p->SetEnabled(true); }},
      {"parent off", [&] { root->SetActive(false); }},
      {"moved under an active parent", [&] { o->SetParent(other); }},
      {"moved back under the inactive one", [&] { o->SetParent(root); }},
      {"parent on", [&] { root->SetActive(true); }},
      {"itself off", [&] { o->SetActive(false); }},
      {"itself on", [&] { o->SetActive(true); }},
      {"marked for destruction", [&] { eng::Destroy(o); }},
      {"added to the dying object", [&] { late = o->Add<Probe>("late"); }},
      {"switched off and on while dying",
       [&] {
         o->SetActive(false);
         o->SetActive(true);
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    for (Probe* c : {p, late}) {
      if (!c) continue;
      // Works the answer out from its three parts: the component's own switch, the destroy mark,
      // and the object being active together with its parents. Both probes sit on o, so o serves
      // for either.
      EXPECT_EQ(c->IsActiveAndEnabled(), c->IsEnabled() && !c->IsDestroyPending() && o->IsActiveInScene())
          << what;
    }
  }
  // Switching the object off and on must not bring a component on a dying object back into the
  // frame loops.
  EXPECT_FALSE(late->IsActiveAndEnabled());
}

TEST_F(Core, InactiveParentHidesChildrenFromFinds) {
  eng::Object* parent = eng::CreateObject("parent");
  eng::Object* child = eng::CreateObject("child");
  child->SetParent(parent);
  parent->SetActive(false);
  // The child's own switch is untouched; it is the parent that makes it inactive in the scene.
  // FindChild below looks through the hierarchy and still finds it.
  EXPECT_TRUE(child->IsActiveSelf());
  EXPECT_FALSE(child->IsActiveInScene());
  EXPECT_EQ(parent->FindChild("child"), child);
}

// Overrides that call their base, as kits built on a shared fighter do.
class CallsBase : public eng::Component {
 public:
  void Update() override {
    // The count goes up after the base call has returned, so ten updates in ten frames show that
    // calling the base does not cost the component its later calls.
    eng::Component::Update();
    ++updates;
  }
  void LateUpdate() override {
    eng::Component::LateUpdate();
    ++lateUpdates;
  }
  void FixedUpdate() override {
    eng::Component::FixedUpdate();
    ++fixedUpdates;
  }
  int updates = 0, lateUpdates = 0, fixedUpdates = 0;
};
// Adds a second level for Update alone and inherits the other two hooks, so both a chained and an
// inherited override are covered.
class CallsBaseAgain : public CallsBase {
 public:
  void Update() override {
    CallsBase::Update();
    ++ownUpdates;
  }
  int ownUpdates = 0;
};

TEST_F(Core, OverridesThatCallTheirBaseKeepUpdating) {
  eng::Object* o = eng::CreateObject("o");
  auto* a = o->Add<CallsBase>();
  auto* b = o->Add<CallsBaseAgain>();
  rt->StepFrames(10);
  EXPECT_EQ(a->updates, 10);
  EXPECT_EQ(a->lateUpdates, 10);
  // Fixed steps follow their own clock and need not match frames one to one, hence the lower
  // bound. Two components in the same frames must still get the same number, as checked at the
  // end.
  EXPECT_GE(a->fixedUpdates, 8);
  EXPECT_EQ(b->updates, 10);
  EXPECT_EQ(b->ownUpdates, 10);
  EXPECT_EQ(b->lateUpdates, 10);
  EXPECT_EQ(b->fixedUpdates, a->fixedUpdates);
}

TEST_F(Core, AsyncLoadWaitsForActivation) {
  eng::Scenes::Register("AsyncA", 43, [] { eng::CreateObject("inA"); });
  eng::Scenes::Register("AsyncB", 44, [] { eng::CreateObject("inB"); });
  rt->LoadSceneNow("AsyncA");
  // Loads by index, 44 being AsyncB. The flag has to be cleared before the next frame, or the
  // scene could switch at once.
  auto op = eng::LoadSceneAsync(44);
  op->allowActivation = false;
  // However many frames pass, the old scene stays active and the operation unfinished while
  // activation is held back.
  rt->StepFrames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(eng::ActiveSceneName(), "AsyncA");
  op->allowActivation = true;
  rt->StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(eng::ActiveSceneName(), "AsyncB");
  EXPECT_EQ(eng::ActiveSceneIndex(), 44);
  EXPECT_EQ(eng::FindByName("inA"), nullptr);
  EXPECT_NE(eng::FindByName("inB"), nullptr);
}

// Type lookups keep each answer per pair of classes; they must still answer as a cast would, the
// first time and every time after, for bases, subclasses and interfaces outside the component tree.
class Shape : public eng::Component {};
class Round : public Shape {};
class Labelled {
 public:
  virtual ~Labelled() = default;
};
// Its Labelled part is a second base beside the component chain, so a lookup for it has to convert
// the pointer, not just reinterpret it; the test compares with a static_cast for that reason.
class Marked : public Round, public Labelled {};
class Plain : public eng::Component {};

TEST_F(Core, TypeLookupsAnswerAsACastWouldEveryTime) {
  eng::Object* a = eng::CreateObject("a");
  // The order of adding decides the answers: Get returns the first component that fits. Marked is
  // also a Round and a Shape and comes before the plain ones, so it wins both lookups.
  Plain* plain = a->Add<Plain>();
  Marked* marked = a->Add<Marked>();
  Round* round = a->Add<Round>();
  Shape* shape = a->Add<Shape>();
  eng::Object* b = eng::CreateObject("b");
  Shape* bShape = b->Add<Shape>();
  Round* bRound = b->Add<Round>();
  // The second round meets the answers remembered from the first. Asking b as well shows that what
  // is kept belongs to the classes and not to one object.
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(a->Get<eng::Component>(), plain) << ask;
    EXPECT_EQ(a->Get<Shape>(), marked) << ask;
    EXPECT_EQ(a->Get<Round>(), marked) << ask;
    EXPECT_EQ(a->Get<Marked>(), marked) << ask;
    EXPECT_EQ(a->Get<Labelled>(), static_cast<Labelled*>(marked)) << ask;
    EXPECT_EQ(a->Get<Plain>(), plain) << ask;
    EXPECT_EQ(a->GetAll<Shape>(), (std::vector<Shape*>{marked, round, shape})) << ask;
    EXPECT_EQ(b->Get<Round>(), bRound) << ask;
    EXPECT_EQ(b->Get<Shape>(), bShape) << ask;
    EXPECT_EQ(b->Get<Marked>(), nullptr) << ask;
    EXPECT_EQ(b->Get<Plain>(), nullptr) << ask;
  }
  // No frame is stepped, yet the marked component is passed over at once: Shape falls to round,
  // next in order, and nothing is left for Labelled.
  eng::Destroy(marked);
  EXPECT_EQ(a->Get<Shape>(), round);
  EXPECT_EQ(a->Get<Labelled>(), nullptr);
}

// Any NaN matches any NaN; all else must agree in its bytes, so -0 and 0 count as different. If b
// alone is a NaN, the bytes differ and the answer is false.
bool SameBits(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

// Under a parent whose matrix is exactly the identity, positions skip the product; read and set,
// they must still equal it in every bit, signed zeros and non-finite values included.
TEST_F(Core, PositionsUnderAnIdentityParentAreTheFullProductBitForBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const eng::Vec3 positions[] = {{-0.f, -0.f, -0.f}, {-0.f, 2.f, 0.f}, {1e-30f, -0.f, -5.f},
                                 {inf, 0.f, -0.f},   {3.f, -inf, 0.f}, {std::nanf(""), -0.f, 2.f}};
  // The first parent is the plain identity, and the second equals it when compared by value but
  // was set with negative zeros. The last two differ from the identity in a single entry and must
  // not take the shortcut.
  const std::pair<const char*, std::function<void(eng::Transform&)>> parents[] = {
      {"untouched", [](eng::Transform&) {}},
      {"at minus zero", [](eng::Transform& t) { t.SetLocalPosition(eng::Vec3(-0.f, -0.f, -0.f)); }},
      {"mirrored", [](eng::Transform& t) { t.SetLocalScale(eng::Vec3(-1.f, 1.f, 1.f)); }},
      {"moved", [](eng::Transform& t) { t.SetLocalPosition(eng::Vec3(0.5f, -0.f, 0.f)); }},
  };
  for (const auto& [what, place] : parents) {
    eng::Object* parent = eng::CreateObject("parent");
    place(parent->transform());
    eng::Object* child = eng::CreateObject("child");
    child->SetParent(parent, false);
    for (const eng::Vec3& p : positions) {
      child->transform().SetLocalPosition(p);
      const eng::Vec3 got = child->transform().position();
      // The last column of the chain matrix holds the world position.
      const eng::Vec3 want(ChainMatrix(*child)[3]);
      for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameBits(got[i], want[i]))
            << what << " read " << i << " at " << p.x << " " << p.y << " " << p.z;
      child->transform().SetPosition(p);
      const eng::Vec3 local = child->transform().localPosition();
      // The way back: the world point goes through the inverse of the parent's matrix, with 1 as
      // its fourth part so that the parent's offset counts. Under the moved parent, x = -0 becomes
      // -0.5.
      const eng::Vec3 wantLocal(glm::inverse(ChainMatrix(*parent)) * glm::vec4(p, 1.f));
      for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameBits(local[i], wantLocal[i]))
            << what << " set " << i << " at " << p.x << " " << p.y << " " << p.z;
    }
  }
}

}  // namespace
