// Every animator controller of the game is used by some template or scene, and each event of it
// calls a method that a component on the animator's object binds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "shell/data/temp_data.h"
#include "tests/support/headless.h"

namespace {

namespace fs = std::filesystem;

class AnimatorEvents : public test::Headless {
 protected:
  // Looks at every animator below root (inactive ones too).
  void Visit(eng::Object& root, const std::string& where) {
    std::vector<eng::Animator*> animators = root.GetAllInChildren<eng::Animator>(true);
    for (eng::Animator* a : animators) Check(*a, where);
  }
  void Check(eng::Animator& a, const std::string& where) {
    const eng::AnimatorController* ctl = a.controller();
    if (!ctl) return;
    used.insert(a.controllerPath());
    for (const eng::AnimLayer& layer : ctl->layers)
      for (const eng::AnimState& state : layer.states)
        for (const eng::AnimEvent& ev : state.events) {
          bool bound = false;
          for (const auto& c : a.object().components()) bound = bound || c->HasMethod(ev.method);
          if (!bound)
            unbound[a.controllerPath() + " " + state.name + " \"" + ev.method + "\""] =
                where + " (object '" + a.object().name() + "')";
        }
  }

  std::set<std::string> used;
  std::map<std::string, std::string> unbound;  // event -> where it was found
};

TEST_F(AnimatorEvents, EveryControllerIsUsedAndEveryEventIsBound) {
  for (const std::string& path : eng::Templates::Paths()) {
    if (path.starts_with("Map/")) continue;  // maps place the templates seen here
    eng::Object* o = eng::Instantiate(eng::Templates::Find(path), eng::Vec3(0.f));
    if (!o) continue;
    Visit(*o, "template " + path);
    eng::Destroy(o);
    rt->StepFrames(1);
  }
  for (const std::string& scene : eng::Scenes::Names()) {
    TempData::InitLevel(0, 0);
    rt->LoadSceneNow(scene);
    rt->StepFrames(2);
    for (const auto& o : eng::CurrentWorld().objects())
      if (!o->parent()) Visit(*o, "scene " + scene);
  }

  int files = 0;
  const fs::path root = fs::path(SB_ASSETS_DIR) / "Animators";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
    if (path.starts_with("Test/")) continue;  // the engine's own example
    ++files;
    EXPECT_TRUE(used.count(path)) << path << ": no template or scene uses it";
  }
  EXPECT_GE(files, 50);
  for (const auto& [event, where] : unbound) ADD_FAILURE() << event << " is bound by nothing, in " << where;
}

}  // namespace
