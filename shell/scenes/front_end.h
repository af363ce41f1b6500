#pragma once
// What every front-end scene shares: the three lasting managers (placed when a scene is opened on
// its own, as tests and tools do), a camera, and the layer that draws the keyboard focus frame.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/focus.h"

class ReadAllText;

namespace front_end {

void EnsureManagers();
// The data tables, also while the scene that made them is still being built.
ReadAllText& Tables();
// Camera, then a canvas of that name; returns the canvas.
eng::Object* Begin(const std::string& canvasName);
// The focus frame, drawn above every menu canvas.
void FocusLayer();
// A scope over o whose cancel (Escape, gamepad east) does fn.
template <class F>
eng::ui::FocusScope* Scope(eng::Object& o, eng::Component* owner, F fn);

}  // namespace front_end

template <class F>
eng::ui::FocusScope* front_end::Scope(eng::Object& o, eng::Component* owner, F fn) {
  auto* s = o.Add<eng::ui::FocusScope>();
  s->onCancel.Join(owner, fn);
  return s;
}
