#pragma once
// The scenery's look: during a time stop the tile maps of objects tagged "TheWorld" and the sprites
// and tile maps of objects tagged "TheWorldAnim" take the inverting material; cutscenes tint them.
#include "core/color32.h"
#include "core/singleton.h"
#include "engine/render/material.h"

class TheWorldColorS : public Singleton<TheWorldColorS> {
 public:
  Color32 color32{255, 255, 255, 255};
  eng::Material invertDefault;
  eng::Material materialDefault;

  void OnCreate() override;
  void OnStart() override;
  void TheWorld();
  void TheWorldExit();
  void SetColor(float f);
  static Color32 TintFor(float f);
  bool inverted() const { return inverted_; }

 private:
  void LoadMaterials();
  void Apply(const eng::Material& m);
  bool inverted_ = false;
};
