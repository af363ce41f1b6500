/*
 * Swaps the pictures of a stage banner and its count digit, then plays the animator state that
 * shows them. An image or animator that is not set is passed over, and the other steps still run.
 */
#include "shell/stage/game_event.h"

#include <string>

namespace {
// An index outside the list gives null and a warning keyed by kind and index, so a repeated bad
// count is logged once.
eng::SpritePtr Pick(const std::vector<eng::SpritePtr>& list, int i, const char* what,
                    const eng::Object* ctx) {
  if (i >= 0 && i < static_cast<int>(list.size())) return list[i];
  eng::Log::WarningOnce(std::string("GameEvent.") + what + std::to_string(i),
                        std::string("GameEvent: no ") + what + " picture " + std::to_string(i), ctx);
  return nullptr;
}
}  // namespace

void GameEvent::PlayAnim(int sprite, int _num) {
  if (eng::ui::Image* i = image.get()) i->SetSprite(Pick(Sprites, sprite, "banner", &object()));
  if (eng::ui::Image* t = times.get())
    t->SetSprite(_num == -1 ? Pick(Sprites, 0, "banner", &object()) : Pick(num, _num, "count", &object()));
  if (eng::Animator* a = anim.get()) a->Play("event");
}

void GameEvent::SetNum(int _num) {
  if (eng::ui::Image* t = times.get()) t->SetSprite(Pick(num, _num, "count", &object()));
}

void GameEvent::PlayTips() {
  if (eng::Animator* a = anim.get()) a->Play("tips");
}
