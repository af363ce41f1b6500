/*
 * Cuts the monitor camera from shot to shot: Fire sets one up, waits and launches the next. Update
 * moves the camera only while followPlayer is set. Init restarts the chain for a round, and
 * Outcome breaks it to stay on the survivor.
 */
#include "vehicle/monitor_manager.h"

void MonitorManager::Launch() {
  shot_ = StartRoutine(Fire());
  hasShot_ = true;
}

void MonitorManager::Init(eng::Object* _playerTransform, eng::Object* _player1Transform) {
  // A shot still waiting would launch its own successor and leave two chains cutting at once.
  if (hasShot_) StopRoutine(shot_);
  hasShot_ = false;
  playerTransform = _playerTransform;
  player1Transform = _player1Transform;
  // Set before Launch because Fire reads it to open on the arena.
  round1shot = true;
  Launch();
}

void MonitorManager::Outcome(int _player) {
  if (hasShot_) StopRoutine(shot_);
  hasShot_ = false;
  followPlayer = true;
  // The car whose rider did not fall.
  followTransform = _player != 0 ? playerTransform : player1Transform;
  SetSize(kOutcomeSize);
}

void MonitorManager::SetSize(float size) {
  if (eng::Camera* c = monitorCamera.get()) c->SetOrthographicSize(size);
}

eng::Routine MonitorManager::Fire() {
  if (round1shot) {
    round1shot = false;
    type = 0;
  } else {
    // Draws 0, 1 or 2: the arena, the first car or the second.
    type = eng::Random::Range(0, 3);
  }
  if (type == 0) {
    followPlayer = false;
    if (eng::Camera* c = monitorCamera.get()) c->transform().SetPosition(type0Position);
    SetSize(kOverviewSize);
  } else {
    followTransform = type == 1 ? playerTransform : player1Transform;
    followPlayer = true;
    SetSize(kFollowSize);
  }
  co_await wfs5f;
  // The next shot takes over the handle; this one ends right after.
  Launch();
}

void MonitorManager::Update() {
  if (!followPlayer) return;
  eng::Camera* c = monitorCamera.get();
  const eng::Object* f = followTransform.get();
  // Without a target the camera stays where it was.
  if (!c || !f) return;
  const eng::Vec3 p = f->transform().position();
  c->transform().SetPosition(eng::Vec3(p.x, p.y, kDepth));
}
