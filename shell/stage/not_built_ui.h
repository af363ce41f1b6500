#pragma once
// The notice of a stage whose map is not made yet: it covers the screen, names the stage and offers
// the way back to the screen of its mode, so nobody is left in an empty arena.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

class NotBuiltUI : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;

  void Show(const std::string& stageName);
  void BtnBack();
};
