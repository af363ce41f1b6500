/*
 * Decides through Damageable whether a hit lands, and runs the decoy that follows a refused one.
 * Init has to come first, because while on is false hits land as usual. A hit that meets a ready
 * cooldown starts two routines: Ans holds ansIng and the decoy up, and Icon plays the matching
 * animation. While ansIng is set, later hits are refused without asking the cooldown.
 */
#include "characters/jolyne/plunging_inside.h"

#include <algorithm>

#include "characters/jolyne/jolyne.h"
#include "characters/player_control.h"
#include "core/common_effect_gunner.h"
#include "core/unit.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/float_img.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

void PlungingInside::Init() {
  if (SliderPlayer* sp = SliderPlayer::Instance()) playerCD = sp->GetPlayercdSetIcon(kIconID, kCooldown);
  on = true;
}

void PlungingInside::OnEnable() {
  cooldownToken_ = PlayerControl::onCooldownChange.Join(this, [this](int cd) { CooldownChange(cd); });
}

void PlungingInside::OnDisable() {
  PlayerControl::onCooldownChange.Leave(cooldownToken_);
  // Switching off stops the decoy's routine: without this every later hit would be turned aside.
  if (ansIng) {
    ansIng = false;
    if (eng::Object* a = ans.get()) a->SetActive(false);
  }
}

void PlungingInside::CooldownChange(int cd) {
  if (PlayerCD* p = playerCD.get()) p->ReductionCD(cd);
}

void PlungingInside::PlaySE(size_t i) {
  if (i >= se.size() || !se[i]) return;
  const eng::Vec3 p = transform().position();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se[i], {p.x, p.y});
}

void PlungingInside::ShowBlock() {
  if (FloatImg* f = FloatImg::Instance())
    f->FloatNumber(transform().position(), static_cast<int>(Unit::FloatNumberType::Block), 0);
}

bool PlungingInside::Damageable() {
  if (!on) return true;
  // Tested before the cooldown, so a hit during the decoy's time starts no second pair of
  // routines.
  if (ansIng) {
    PlaySE(0);
    ShowBlock();
    return false;
  }
  PlayerCD* cd = playerCD.get();
  if (!cd || !cd->GetSpellEnable()) return true;
  ShowBlock();
  PlaySE(1);
  StartRoutine(Ans(dur));
  // The icon winds down half a second before the decoy goes: with dur at 3, onEnd plays at 2.5
  // seconds.
  StartRoutine(Icon(dur - 0.5f));
  return false;
}

eng::Routine PlungingInside::Ans(float ansDur) {
  ansIng = true;
  const eng::Vec3 here = transform().position();
  // The decoy is made once and kept in ans; later dodges move it and switch it on again.
  if (!ans && ansGO) ans = eng::Instantiate(ansGO, here);
  const eng::RaycastHit hit =
      eng::Physics::Raycast({here.x, here.y}, {0.f, -1.f}, kGroundRay, eng::Layers::GetMask({"Platforms"}));
  const eng::Vec2 centre = Jolyne::CameraCentre();
  // With no floor below, the decoy stands at her height rather than at the world's zero.
  const float y = hit.collider ? hit.point.y : here.y;
  // The decoy stands 2 to her left whichever way she faces, held within 10 of the camera's centre.
  // With her at 5 and the centre at 16, 3 is raised to 6.
  ansV2 = {std::clamp(here.x - kDecoyBehind, centre.x - kDecoyReach, centre.x + kDecoyReach), y};
  if (eng::Object* a = ans.get()) {
    a->transform().SetPosition(eng::Vec3(ansV2, 0.f));
    a->SetActive(true);
    if (eng::Animator* an = a->Get<eng::Animator>()) an->SetTrigger("on");
  }
  co_await eng::Wait{ansDur};
  if (eng::Object* a = ans.get()) a->SetActive(false);
  if (CommonEffectGunner* fx = CommonEffectGunner::Instance())
    fx->RockmanExit(ansV2 + eng::Vec2(0.f, 1.f), kDecoyColours);
  ansIng = false;
}

eng::Routine PlungingInside::Icon(float iconDur) {
  if (eng::Animator* a = animator.get()) a->Play("on");
  co_await eng::Wait{iconDur};
  if (eng::Animator* a = animator.get()) a->Play("onEnd");
}
