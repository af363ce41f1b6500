// Animator controllers: parse, then run an animator on the result through a few long and short
// frames with every parameter poked, so that transitions, events and tracks all get exercised.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto root = fuzz::Scratch() / "anim";
  fuzz::WriteFile(root / "Animators" / "Fuzz.json", data, size);
  eng::RuntimeConfig cfg;
  cfg.assetsRoot = root;
  cfg.frameTime = 0.7f;
  eng::Runtime rt(cfg);
  eng::Object* o = eng::CreateObject("Fuzzed");
  eng::Object* child = eng::CreateObject("Child");
  child->SetParent(o, false);
  auto* a = o->Add<eng::Animator>("Fuzz");
  rt.StepFrames(2);
  if (const auto* ctl = a->controller()) {
    for (const auto& p : ctl->params) {
      a->SetTrigger(p.name);
      a->SetBool(p.name, true);
      a->SetInteger(p.name, 3);
      a->SetFloat(p.name, 1.5f);
    }
    rt.StepFrames(2);
    for (const auto& l : ctl->layers)
      for (const auto& s : l.states) a->Play(s.name);
    rt.StepSeconds(0.05f);
    rt.StepFrames(1);
  }
  return 0;
}
