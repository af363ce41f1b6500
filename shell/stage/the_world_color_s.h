#pragma once
// The scenery's look during a time stop: the sprites of objects tagged "TheWorldAnim" take the
// inverting material, and get the normal one back afterwards. Tile maps and tints come with the
// level-object work.
#include "core/color32.h"
#include "core/singleton.h"
#include "engine/render/material.h"

class TheWorldColorS : public Singleton<TheWorldColorS> {
 public:
  Color32 color32{255, 255, 255, 255};
  eng::Material invertDefault;
  eng::Material materialDefault;

  void OnStart() override;
  void TheWorld();
  void TheWorldExit();
  bool inverted() const { return inverted_; }

 private:
  void Apply(const eng::Material& m);
  bool inverted_ = false;
};
