#pragma once
// The duel's broadcast camera: each round opens on the whole arena, then cuts every five seconds
// to a random shot (the arena, or a close follow of either car); once a rider falls it stops
// switching and holds a tight shot of the car still standing. The stage camera is left alone.
#include "core/singleton.h"
#include "engine/render/camera.h"

class MonitorManager : public Singleton<MonitorManager> {
 public:
  static constexpr float kShotLength = 5.f;
  static constexpr float kOverviewSize = 12.f;
  static constexpr float kFollowSize = 5.f;
  static constexpr float kOutcomeSize = 1.5f;
  static constexpr float kDepth = -10.f;

  eng::Ref<eng::Camera> monitorCamera;
  int type = 0;  // 0 the arena, 1 the player's car, 2 the computer's car
  eng::Vec3 type0Position{12.5f, 7.f, -10.f};
  eng::Ref<eng::Object> playerTransform;
  eng::Ref<eng::Object> player1Transform;
  bool followPlayer = false;
  eng::Ref<eng::Object> followTransform;
  eng::Wait wfs5f{kShotLength};
  bool round1shot = false;

  void Update() override;
  void Init(eng::Object* _playerTransform, eng::Object* _player1Transform);
  void Outcome(int _player);

 private:
  eng::Routine Fire();
  void Launch();
  void SetSize(float size);

  eng::RoutineHandle shot_{};
  bool hasShot_ = false;
};
