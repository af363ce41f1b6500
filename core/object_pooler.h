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

class SimpleObjectPooler : public ObjectPooler, private eng::IdleWatch {
 public:
  SimpleObjectPooler() = default;
  SimpleObjectPooler(const SimpleObjectPooler&) = delete;
  SimpleObjectPooler& operator=(const SimpleObjectPooler&) = delete;
  ~SimpleObjectPooler() override;

  eng::Template GameObjectToPool;

  std::string DetermineObjectPoolName() override;
  void FillObjectPool() override;
  eng::Object* GetPooledGameObject() override;
  virtual eng::Object* AddOneObjectToThePool();
  eng::Object* GetWaitingPool() const { return _waitingPool.get(); }
  size_t PooledCount() const { return _pooledGameObjects.size(); }

 protected:
  std::vector<eng::Ref<eng::Object>> _pooledGameObjects;

 private:
  // One bit per pooled copy, set whenever the copy may be free or dead; a copy with its bit clear is
  // known to be busy, so the search for the first free copy only looks at set bits.
  std::vector<uint64_t> _maybeIdle;

  void OnIdle(uint32_t slot) override;
  void MarkIdle(size_t slot) { _maybeIdle[slot >> 6] |= uint64_t{1} << (slot & 63); }
  void Unwatch();
  void Rewatch();
};
