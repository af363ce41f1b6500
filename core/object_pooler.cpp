#include "core/object_pooler.h"

void ObjectPooler::OnCreate() {
  FillObjectPool();
}

void ObjectPooler::CreateWaitingPool() {
  std::string name = DetermineObjectPoolName();
  if (MutualizeWaitingPools) {
    if (eng::Object* existing = eng::FindByName(name)) {
      _waitingPool = existing;
      return;
    }
  }
  _waitingPool = eng::CreateObject(name);
}

std::string ObjectPooler::DetermineObjectPoolName() {
  return "[ObjectPooler] " + object().name();
}
void ObjectPooler::FillObjectPool() {}
eng::Object* ObjectPooler::GetPooledGameObject() {
  return nullptr;
}

std::string SimpleObjectPooler::DetermineObjectPoolName() {
  return "[SimpleObjectPooler] " + object().name();
}

void SimpleObjectPooler::FillObjectPool() {
  CreateWaitingPool();
  _pooledGameObjects.clear();
}

eng::Object* SimpleObjectPooler::GetPooledGameObject() {
  bool sawDead = false;
  eng::Object* found = nullptr;
  for (auto& r : _pooledGameObjects) {
    eng::Object* o = r.get();
    if (!o || o->IsDestroyPending()) {
      sawDead = true;
      continue;
    }
    if (!o->IsActiveInScene()) {
      found = o;
      break;
    }
  }
  // Copies destroyed behind the pool's back are dropped rather than handed out.
  if (sawDead) std::erase_if(_pooledGameObjects, [](const eng::Ref<eng::Object>& r) { return !r.IsAlive(); });
  return found ? found : AddOneObjectToThePool();
}

eng::Object* SimpleObjectPooler::AddOneObjectToThePool() {
  if (GameObjectToPool.IsEmpty()) {
    eng::Log::Warning("The " + object().name() + " ObjectPooler doesn't have any GameObjectToPool defined.",
                      &object());
    return nullptr;
  }
  eng::Object* copy = eng::Instantiate(GameObjectToPool);
  copy->SetActive(false);
  if (_waitingPool) copy->SetParent(_waitingPool.get());
  copy->SetName(GameObjectToPool.name() + "-" + std::to_string(_pooledGameObjects.size()));
  _pooledGameObjects.push_back(copy);
  return copy;
}
