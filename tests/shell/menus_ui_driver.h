#pragma once
// Drives menu screens through the UI system the way a pointer would: clicks at the centre of an
// object's rectangle, or at a fraction along a slider's track.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace test {

inline eng::Rect ScreenRect(eng::Object& o) {
  eng::Runtime::Get().GetService<eng::ui::UISystem>().Layout();
  eng::Vec3 c[4];
  eng::ui::RectOf(o).GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Clicks the object found by a '/'-path of names from the first object of the root name.
inline eng::Object* Find(const std::string& root, const std::string& path) {
  eng::Object* r = eng::FindByName(root);
  if (!r) return nullptr;
  return path.empty() ? r : r->FindChild(path);
}

inline void ClickOn(eng::Object* o) {
  ASSERT_NE(o, nullptr);
  eng::Rect r = ScreenRect(*o);
  eng::Runtime::Get().GetService<eng::ui::UISystem>().Click(r.center());
}

// Presses a slider's track at fraction t (0 left end, 1 right end).
inline void PressSlider(eng::ui::Slider* s, float t) {
  ASSERT_NE(s, nullptr);
  eng::Object* track = s->object().FindChild("Handle Slide Area");
  eng::Rect r = ScreenRect(track ? *track : s->object());
  eng::Vec2 p{r.x + r.width * t, r.center().y};
  eng::Runtime::Get().GetService<eng::ui::UISystem>().Click(p);
}

}  // namespace test
