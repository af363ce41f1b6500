#pragma once
// A small scene shown until the real menus exist: placeholder sprites, world text, a trail,
// CJK text and a button.
inline constexpr const char* kDemoScene = "EngineDemo";
void RegisterDemoScene();
