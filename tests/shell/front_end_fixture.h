#pragma once
// A headless front end: the title's first settings read done, scenes opened by name and driven
// through the real UI, focus and input services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/focus.h"
#include "shell/data/options_sl.h"
#include "tests/shell/menus_ui_driver.h"
#include "tests/support/headless.h"

namespace test {

class FrontEnd : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    OptionsSL::GetOptions("BgmVolume");  // the title scene's first read writes the defaults
  }
  void Open(const std::string& scene) {
    rt->LoadSceneNow(scene);
    rt->StepFrames(2);  // start-up and the animators' first step
  }
  // Clicks the active object of that name, then lets a frame pass.
  void Click(const std::string& name) {
    eng::Object* o = eng::FindByName(name);
    ASSERT_NE(o, nullptr) << name;
    ClickOn(o);
    rt->StepFrames(1);
  }
  void Key(eng::KeyCode k) {
    eng::Input::Tap(k);
    rt->StepFrames(3);
  }
  // "Root/Child/..." or a plain name.
  bool Shown(const std::string& name) {
    const size_t slash = name.find('/');
    eng::Object* o = slash == std::string::npos ? eng::FindByName(name)
                                                : Find(name.substr(0, slash), name.substr(slash + 1));
    return o && o->IsActiveInScene();
  }
  eng::ui::FocusSystem& Focus() { return rt->GetService<eng::ui::FocusSystem>(); }
  std::string Focused() {
    eng::ui::Selectable* s = Focus().focused();
    return s ? s->object().name() : "";
  }
};

}  // namespace test
