#include "shell/stage/the_world_color_s.h"

#include "engine/render/sprite_renderer.h"

void TheWorldColorS::OnStart() {
  invertDefault = eng::Material::Load("Material/Invert");
  materialDefault = eng::Material::Load("Material/Default");
}

void TheWorldColorS::Apply(const eng::Material& m) {
  for (eng::Object* o : eng::FindAllWithTag("TheWorldAnim"))
    if (auto* sr = o->Get<eng::SpriteRenderer>()) sr->SetMaterial(m);
}

void TheWorldColorS::TheWorld() {
  inverted_ = true;
  Apply(eng::Material::Load("Material/Invert"));
}

void TheWorldColorS::TheWorldExit() {
  inverted_ = false;
  Apply(eng::Material::Load("Material/Default"));
}
