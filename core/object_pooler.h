#pragma once
// Pools of inactive copies of one template; a copy is free while it is not active in the scene.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class ObjectPooler : public eng::Component {
 public:
  bool MutualizeWaitingPools = false;

  void OnCreate() override;
  virtual void CreateWaitingPool();
  virtual std::string DetermineObjectPoolName();
  virtual void FillObjectPool();
  virtual eng::Object* GetPooledGameObject();

 protected:
  eng::Ref<eng::Object> _waitingPool;
};

class SimpleObjectPooler : public ObjectPooler {
 public:
  eng::Template GameObjectToPool;

  std::string DetermineObjectPoolName() override;
  void FillObjectPool() override;
  eng::Object* GetPooledGameObject() override;
  virtual eng::Object* AddOneObjectToThePool();
  eng::Object* GetWaitingPool() const { return _waitingPool.get(); }
  size_t PooledCount() const { return _pooledGameObjects.size(); }

 protected:
  std::vector<eng::Ref<eng::Object>> _pooledGameObjects;
};
