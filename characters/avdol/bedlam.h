#pragma once
// Character 3's fire companion: it stays on him and burns around him, going out five seconds
// after the latest double jump that called it.
#include <vector>

#include "engine/core/engine.h"

class Damager;
class BurningExecutor;

class Bedlam : public eng::Component {
 public:
  static constexpr float kLifetime = 5.f;

  std::vector<eng::Ref<Damager>> bullet;
  eng::Wait wfs{kLifetime};
  eng::Ref<eng::Object> playerTransform;
  eng::RoutineHandle activeCoroutine;

  void Init(eng::Object* player, bool buff, BurningExecutor* e);
  void SetBulletsDamage(int damage);
  void StartExitRoutine();
  void ReCoroutine(int atk);
  void Fire(int atk);

  void Update() override;

 private:
  eng::Routine Exit();
};
