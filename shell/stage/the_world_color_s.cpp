/*
 * Swaps the materials of tagged scenery when a time stop begins and ends, and tints it on request.
 * Objects are looked up by tag on every call, so scenery made after a call keeps its own look
 * until the next one.
 */
#include "shell/stage/the_world_color_s.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"

void TheWorldColorS::OnCreate() {
  Singleton::OnCreate();
  LoadMaterials();  // a time stop in the scene's first frame comes before the start hook
}

void TheWorldColorS::OnStart() {
  LoadMaterials();
}

void TheWorldColorS::LoadMaterials() {
  invertDefault = eng::Material::Load("Material/Invert");
  materialDefault = eng::Material::Load("Material/Default");
}

void TheWorldColorS::Apply(const eng::Material& m) {
  // Sprites tagged "TheWorld" keep their look; only its tile maps turn.
  for (eng::Object* o : eng::FindAllWithTag("TheWorld"))
    if (auto* t = o->Get<eng::Tilemap>()) t->SetMaterial(m);
  for (eng::Object* o : eng::FindAllWithTag("TheWorldAnim")) {
    if (auto* sr = o->Get<eng::SpriteRenderer>()) sr->SetMaterial(m);
    if (auto* t = o->Get<eng::Tilemap>()) t->SetMaterial(m);
  }
}

void TheWorldColorS::TheWorld() {
  inverted_ = true;
  Apply(invertDefault);
}

void TheWorldColorS::TheWorldExit() {
  inverted_ = false;
  Apply(materialDefault);
}

// Matches exact values only: 0.2 gives 51 and 0.75 gives 191, a share of 255 rounded down, while
// an unlisted 0.5 gives white.
Color32 TheWorldColorS::TintFor(float f) {
  if (f == 0.f) return {0, 0, 0, 255};
  if (f == 0.2f) return {51, 51, 51, 255};
  if (f == 0.75f) return {191, 191, 191, 255};
  return {255, 255, 255, 255};
}

// Unlike the material swap, the tint also reaches sprites tagged "TheWorld".
void TheWorldColorS::SetColor(float f) {
  color32 = TintFor(f);
  const eng::Color c = color32.ToColor();
  for (const char* tag : {"TheWorld", "TheWorldAnim"})
    eng::CurrentWorld().ForEachWithTag(tag, [&c](eng::Object& o) {
      if (auto* sr = o.Get<eng::SpriteRenderer>()) sr->SetMaterialColor(c);
      if (auto* t = o.Get<eng::Tilemap>()) t->SetMaterialColor(c);
    });
}
