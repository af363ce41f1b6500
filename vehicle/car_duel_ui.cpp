/*
 * Turns scores and results into changes on the scene's widgets. InitUI finds the objects by name
 * when the component is created and keeps references to them; the setters write through these and
 * skip whichever is missing. Side 0 is blue and side 1 red, and picture 2 serves for the off
 * state.
 */
#include "vehicle/car_duel_ui.h"

#include <string>

namespace {
// Entry p of a side's pictures; the idle picture (2) for anything else.
const eng::SpritePtr& Pick(const std::array<eng::SpritePtr, 3>& list, int p) {
  return list[p == 0 || p == 1 ? static_cast<size_t>(p) : 2u];
}

void Show(eng::ui::Image* image, eng::Animator* anim, const eng::SpritePtr& sprite, bool on) {
  if (image) image->SetSprite(sprite);
  if (anim) anim->Play(on ? "on" : "off");
}

eng::Object* Named(const char* name) {
  eng::Object* o = eng::FindByName(name);
  if (!o)
    eng::Log::WarningOnce(std::string("CarDuelUI:") + name,
                          std::string("CarDuelUI: no object '") + name + "'");
  return o;
}
}  // namespace

void CarDuelUI::InitUI() {
  if (eng::Object* o = Named("scoreFillBlue")) scoreFillBlue = &eng::ui::RectOf(*o);
  if (eng::Object* o = Named("scoreFillRed")) scoreFillRed = &eng::ui::RectOf(*o);
  if (eng::Object* o = Named("spinEffects")) {
    spinEffectsRectTransform = &eng::ui::RectOf(*o);
    // Either component may be absent from the object; Show tests both before using them.
    spinEffectsAnim = o->Get<eng::Animator>();
    spinEffectsImage = o->Get<eng::ui::Image>();
  }
  if (eng::Object* o = Named("scores!")) {
    scoresAnim = o->Get<eng::Animator>();
    scoresAnimImage = o->Get<eng::ui::Image>();
  }
  if (eng::Object* o = Named("wins!")) {
    winsAnim = o->Get<eng::Animator>();
    winsAnimImage = o->Get<eng::ui::Image>();
  }
}

void CarDuelUI::SetScore(int b, int r) {
  // Three points make a bar 66 units long; the height stays at one step.
  if (eng::ui::RectTransform* t = scoreFillBlue.get())
    t->SetSizeDelta({kStep * static_cast<float>(b), kStep});
  if (eng::ui::RectTransform* t = scoreFillRed.get()) t->SetSizeDelta({kStep * static_cast<float>(r), kStep});
}

void CarDuelUI::SetSpinEffectsAnim(bool on, int p, int score) {
  if (!on) {
    Show(spinEffectsImage.get(), spinEffectsAnim.get(), spinEffectsAnimSprite[2], false);
    return;
  }
  eng::Vec2 at = kWinnerMark;
  // 5 equals CarDuelManager::kWinScore: the winning mark goes to a fixed place instead of a bar's
  // tip.
  if (score != 5) {
    const float len = kStep * static_cast<float>(score);
    // The two sides mirror each other: at 3 points the bar is 66 long, so the mark sits at x =
    // -136 for blue and 136 for red.
    at = {p == 0 ? len - kBarTip : kBarTip - len, kTipY};
  }
  if (eng::ui::RectTransform* t = spinEffectsRectTransform.get()) t->SetAnchoredPosition(at);
  Show(spinEffectsImage.get(), spinEffectsAnim.get(), Pick(spinEffectsAnimSprite, p), true);
}

void CarDuelUI::SetScoresAnim(bool on, int p) {
  Show(scoresAnimImage.get(), scoresAnim.get(), on ? Pick(scoresAnimSprite, p) : scoresAnimSprite[2], on);
}

void CarDuelUI::SetWinsAnim(bool on, int p) {
  Show(winsAnimImage.get(), winsAnim.get(), on ? Pick(winsAnimSprite, p) : winsAnimSprite[2], on);
  // The smoke shares the banner's switch, so turning the banner off also removes it.
  PlaySmoke(on, p);
}

void CarDuelUI::PlaySmoke(bool on, int p) {
  if (!on) {
    if (eng::Object* s = smokeGo.get()) eng::Destroy(s);
    smokeGo = nullptr;
    return;
  }
  // Any side but 0 or 1 has no smoke, and the check keeps the index within the array.
  if (p != 0 && p != 1) return;
  if (const eng::Template& t = smoke[static_cast<size_t>(p)]) smokeGo = eng::Instantiate(t, kSmokePoint);
}
