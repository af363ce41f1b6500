/*
 * Answers the victory event with about ten seconds of confetti, fired alternately from left and
 * right. The manager fixes the launch points from the camera once, then its routine calls Burst,
 * which takes pieces from the pool and lets each one choose its picture and flight. The
 * subscription lasts only while the component is enabled.
 */
#include "shell/stage/confetti.h"

#include "core/bullet.h"
#include "shell/audio/sound_manager.h"

void ConfettiManager::OnEnable() {
  token_ = onVictory.Join(this, [this] { OnVictory(); });
}

void ConfettiManager::OnDisable() {
  onVictory.Leave(token_);
}

void ConfettiManager::OnVictory() {
  eng::Object* cam = eng::FindWithTag("MainCamera");
  // Without a tagged camera the bursts centre on the world origin.
  eng::Vec3 c = cam ? cam->transform().position() : eng::Vec3(0.f);
  cameraV2[0] = {c.x, c.y};
  cameraV2[1] = {c.x - kSideOffset, c.y};
  cameraV2[2] = {c.x + kSideOffset, c.y};
  StartRoutine(Bursts());
}

eng::Routine ConfettiManager::Bursts() {
  // The time is checked only before a left burst. With waits of 1 and 2 seconds, left fires at
  // about 0, 3, 6 and 9 and right at 1, 4, 7 and 10: eight bursts.
  const float end = eng::Time::time() + kDuration;
  while (eng::Time::time() < end) {
    Burst(cameraV2[1], true);
    co_await waitForDelayFill;
    Burst(cameraV2[2], false);
    co_await waitForDelayFill1;
  }
}

void ConfettiManager::Burst(eng::Vec2 at, bool left) {
  ++bursts_;
  if (SoundManager* sm = SoundManager::Instance(); sm && se) sm->PlaySE(se, at);
  SimpleObjectPooler* pool = objectPooler.get();
  if (!pool) return;
  for (int i = 0; i < kPiecesPerBurst; ++i) {
    eng::Object* o = pool->GetPooledGameObject();
    // A pool with nothing to give ends the burst early; the pieces already launched stay.
    if (!o) return;
    go = o;
    o->SetActive(true);
    o->transform().SetPosition(eng::Vec3(at, 0.f));
    if (auto* piece = o->Get<Confetti>()) piece->RandomConfetti(left);
  }
}

void Confetti::OnCreate() {
  if (!spriteRenderer) spriteRenderer = object().Get<eng::SpriteRenderer>();
  if (!bulletVelocity) bulletVelocity = object().Get<BulletVelocity>();
}

void Confetti::RandomConfetti(bool left) {
  // A piece with no pictures to pick from keeps the one it has.
  if (!sprites.empty())
    if (eng::SpriteRenderer* sr = spriteRenderer.get())
      sr->SetSprite(sprites[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sprites.size())))]);
  BulletVelocity* bv = bulletVelocity.get();
  if (!bv) return;
  // The integer range leaves out its upper end, as the sprite index above relies on, so speeds run
  // from 15 to 24. The two direction ranges mirror each other about 90.
  bv->Speed = static_cast<float>(eng::Random::Range(15, 25));
  bv->SetVelocity(left ? eng::Random::Range(30, 60) : eng::Random::Range(120, 150), true);
}
