/*
 * A clock and two flags drive the hazard: Init rewinds them for a round, Update shows the banner
 * and later starts the descent, and End sends the thorn back up.
 */
#include "vehicle/car_duel_sudden_death.h"

#include "shell/audio/sound_manager.h"

void CarDuelSuddenDeath::Banner(const char* state) {
  if (eng::Animator* a = uiAnim.get()) a->Play(state);
}

void CarDuelSuddenDeath::Init() {
  Banner("off");
  time = 0.f;
  tip6 = tip10 = false;
  if (eng::Object* t = thorn.get()) t->transform().SetPosition(eng::Vec3(v20, 0.f));
  moveDown = moveUP = false;
}

void CarDuelSuddenDeath::End() {
  Banner("off");
  tip6 = tip10 = true;  // nothing more until the next round
  moveDown = false;
  moveUP = true;
}

void CarDuelSuddenDeath::Update() {
  const float dt = eng::Time::deltaTime();
  time += dt;
  // The flags let each tip fire once per round, by default just past 6 s and 10 s.
  if (!tip6 && time > static_cast<float>(tipTime6)) {
    tip6 = true;
    Banner("on");
  } else if (!tip10 && time > static_cast<float>(tipTime10)) {
    tip10 = true;
    if (SoundManager* sm = SoundManager::Instance()) {
      const eng::Vec3 p = transform().position();
      sm->PlaySE(se, {p.x, p.y});
    }
    moveDown = true;
  }
  eng::Object* t = thorn.get();
  if (!t || (!moveDown && !moveUP)) return;
  const eng::Vec2 to = moveDown ? v21 : v20;
  const eng::Vec3 p = t->transform().position();
  // The default 15 units take 15 s, so the thorn is fully down about 25 s into a round.
  t->transform().SetPosition(eng::Vec3(eng::MoveTowards(eng::Vec2(p.x, p.y), to, kSpeed * dt), 0.f));
}
