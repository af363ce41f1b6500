/*
 * Starts the headless runtime, registers the HUD content and places the HUD, after which tests
 * reach the player and boss parts through their Instance() accessors.
 */
#pragma once
// A stage with the HUD placed from its template, at 0.1 s frames.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/hud/trait.h"
#include "tests/support/headless.h"

namespace test {

class HudFixture : public Headless {
 protected:
  void SetUp() override {
    Start(0.1f);
    RegisterHudContent();
    // Find needs the content registered above, and the accessors below need the HUD placed here.
    hud = eng::Instantiate(eng::Templates::Find("UI/HUD"));
    rt->StepFrames(1);
  }
  SliderPlayer& Player() { return *SliderPlayer::Instance(); }
  SliderBoss& Boss() { return *SliderBoss::Instance(); }
  static float Fill(const UISlider& s) { return s.fillImage->fillAmount(); }
  static float Trail(const UISlider& s) { return s.fill1Image->fillAmount(); }

  eng::Object* hud = nullptr;
};

}  // namespace test
