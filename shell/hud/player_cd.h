#pragma once
// One cooldown slot of the player HUD: ready, or cooling for `cooldown` seconds after each use,
// shown as a draining overlay.
#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace eng::ui {
class Image;
}

class PlayerCD : public eng::Component {
 public:
  float cooldown = 0.f;
  eng::Wait wfs{0.f};  // rebuilt whenever cooldown changes
  bool spellEnable = true;
  eng::Ref<eng::ui::Image> fill;  // fill amount = remaining fraction
  eng::Ref<eng::ui::Image> icon;
  float MortalStrikeCD = 0.f;

  // -1 keeps the cooldown and only changes the icon.
  void Init(float _cd, eng::SpritePtr _icon);
  // True (and the cooldown starts) when ready; false while cooling.
  bool GetSpellEnable();
  // A percentage of the current cooldown, on top of earlier reductions; a running cooldown keeps its length.
  void ReductionCD(int _cd);
  void SetIcon(eng::SpritePtr _icon);
  // For skills that drive the overlay themselves.
  void SetFillAmount(float amount);

 private:
  eng::Routine ReadyTimer();
  eng::Routine OverlayCountdown();
};
