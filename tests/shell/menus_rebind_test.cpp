// Rebinding on the options screen's control page, by pointer and by keys, kept across a restart.
#include <gtest/gtest.h>

#include "shell/input/input_settings.h"
#include "shell/menus/rebind_manager.h"
#include "tests/shell/front_end_fixture.h"

namespace {

using Action = InputSettings::InputAction;
using eng::KeyCode;

class Rebind : public test::FrontEnd {
 protected:
  // The bindings are loaded before the screen opens, so its rows show this test's store. The
  // manager is looked up once the PC tab is up.
  void SetUp() override {
    FrontEnd::SetUp();
    InputSettings::LoadBindings();  // this test's fresh store
    Open("Options");
    Click("BtnToG1");
    rt->StepSeconds(0.4f);
    Click("TabPC");
    manager = eng::FindFirst<RebindManager>();
    ASSERT_NE(manager, nullptr);
  }
  // The bindings live outside the runtime and would carry over into the next test. A runtime on
  // another store, followed by a reload, replaces them. The old runtime is destroyed before the
  // new one is made.
  void TearDown() override {
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.prefsPath = test::TempDir("prefs") / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
    InputSettings::LoadBindings();  // later tests start from the defaults
    FrontEnd::TearDown();
  }
  // The second frame runs with the key up, so the press has ended before the next key or check.
  void PressKey(KeyCode k) {
    eng::Input::Press(k);
    rt->StepFrames(1);
    eng::Input::Release(k);
    rt->StepFrames(1);
  }
  // Gives the text of the first row for the action, or an empty string if no row has it.
  std::string Label(Action a) {
    for (const auto& item : manager->rebindItems)
      if (item.action == a) return item.displayText->text();
    return "";
  }
  RebindManager* manager = nullptr;
};

TEST_F(Rebind, ABindingTakenFromAnotherActionSendsItHomeAndSurvivesARestart) {
  Click("RebindUltimate");
  PressKey(KeyCode::L);
  ASSERT_EQ(InputSettings::GetBinding(Action::Ultimate), "Key:L");
  // By keys alone: focus the jump row and confirm; the confirm key is not the answer.
  Focus().SetFocus(eng::FindByName("RebindJump")->Get<eng::ui::Button>());
  PressKey(KeyCode::Return);
  ASSERT_TRUE(manager->IsRebinding());
  EXPECT_EQ(Label(Action::Jump), "请输入新按键...");
  EXPECT_TRUE(Focus().suspended()) << "the next key is the answer, not a menu move";
  PressKey(KeyCode::L);
  EXPECT_FALSE(manager->IsRebinding());
  EXPECT_EQ(InputSettings::GetBinding(Action::Jump), "Key:L");
  EXPECT_EQ(InputSettings::GetBinding(Action::Ultimate), "Key:I") << "displaced back to its default";
  EXPECT_EQ(Label(Action::Jump), "L");
  EXPECT_EQ(Label(Action::Ultimate), "I");

  // A new process on the same store reads the bindings back.
  const std::filesystem::path prefs = rt->config().prefsPath;
  // The path is copied first because the config goes away with the runtime. The manager pointer is
  // dead from here on, so the checks below read the settings directly.
  rt.reset();
  eng::RuntimeConfig cfg;
  cfg.prefsPath = prefs;
  rt = std::make_unique<eng::Runtime>(cfg);
  InputSettings::LoadBindings();
  EXPECT_EQ(InputSettings::GetBinding(Action::Jump), "Key:L");
  EXPECT_EQ(InputSettings::GetBinding(Action::Ultimate), "Key:I");
  EXPECT_EQ(InputSettings::GetBinding(Action::Attack), "Key:J");
}

TEST_F(Rebind, LeavingThePageEndsAWaitingRebindingUnsaved) {
  Click("RebindAttack");
  ASSERT_TRUE(manager->IsRebinding());
  Click("BtnToG0");
  rt->StepSeconds(0.4f);
  // Both the wait and the suspended focus must end with the page, or menu keys would stay dead on
  // the next one.
  EXPECT_FALSE(manager->IsRebinding());
  EXPECT_FALSE(Focus().suspended());
  Click("BtnToG1");
  rt->StepSeconds(0.4f);
  Click("TabPC");
  EXPECT_EQ(Label(Action::Attack), "J");
  Click("RebindAttack");
  EXPECT_TRUE(manager->IsRebinding()) << "a new rebinding can start";
  // An axis can answer a rebinding too. Its name and direction are stored, so -1 on Horizontal
  // becomes "Axis:Horizontal:-1". Clearing it afterwards keeps the stick from staying deflected.
  eng::Input::SetAxis("Horizontal", -1.f);
  rt->StepFrames(1);
  eng::Input::ClearAxis("Horizontal");
  EXPECT_EQ(InputSettings::GetBinding(Action::Attack), "Axis:Horizontal:-1");
  EXPECT_EQ(Label(Action::Attack), "左摇杆/十字键 左");
}

}  // namespace
