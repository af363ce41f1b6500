/*
 * Lends out copies of a template and makes a new one only when no free one is found.
 * GetPooledGameObject looks for the first idle copy through the _maybeIdle bits, which OnIdle sets
 * again when a copy reports itself idle. A copy's slot is its index in _pooledGameObjects, so the
 * list, the bits and the watch registrations must change together.
 */
#include "core/object_pooler.h"

#include <bit>

void ObjectPooler::OnCreate() {
  FillObjectPool();
}

void ObjectPooler::CreateWaitingPool() {
  std::string name = DetermineObjectPoolName();
  if (MutualizeWaitingPools) {
    // Poolers of one class on objects of the same name then share one parent for their copies.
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

SimpleObjectPooler::~SimpleObjectPooler() {
  Unwatch();
}

void SimpleObjectPooler::FillObjectPool() {
  CreateWaitingPool();
  // Must come before the list is cleared, because Unwatch finds the copies through it.
  Unwatch();
  _pooledGameObjects.clear();
  _maybeIdle.clear();
}

void SimpleObjectPooler::OnIdle(uint32_t slot) {
  if (slot < _pooledGameObjects.size()) MarkIdle(slot);
}

void SimpleObjectPooler::Unwatch() {
  for (auto& r : _pooledGameObjects)
    if (eng::Object* o = r.get()) o->SetIdleWatch(nullptr, 0);
}

// Slots follow the order of the list, so after dropping copies every survivor gets its new slot.
void SimpleObjectPooler::Rewatch() {
  // One word holds 64 slots, rounded up: 65 copies need two words.
  _maybeIdle.assign((_pooledGameObjects.size() + 63) / 64, 0);
  for (size_t i = 0; i < _pooledGameObjects.size(); ++i) {
    // Not checked for null: dead entries have to be erased before this runs.
    eng::Object* o = _pooledGameObjects[i].get();
    o->SetIdleWatch(this, static_cast<uint32_t>(i));
    if (!o->IsActiveInScene()) MarkIdle(i);
  }
}

eng::Object* SimpleObjectPooler::GetPooledGameObject() {
  bool sawDead = false;
  eng::Object* found = nullptr;
  for (size_t w = 0; w < _maybeIdle.size() && !found; ++w) {
    while (_maybeIdle[w]) {
      // Lowest set bit of the word: bit 5 of word 1 is slot 69.
      size_t i = w * 64 + static_cast<size_t>(std::countr_zero(_maybeIdle[w]));
      eng::Object* o = _pooledGameObjects[i].get();
      if (!o || o->IsDestroyPending()) {
        sawDead = true;
        _maybeIdle[w] &= _maybeIdle[w] - 1;
        continue;
      }
      if (!o->IsActiveInScene()) {
        found = o;  // stays marked: the caller may not activate it
        break;
      }
      _maybeIdle[w] &= _maybeIdle[w] - 1;  // busy until it reports idle again
    }
  }
  // Copies destroyed behind the pool's back are dropped rather than handed out.
  if (sawDead) {
    // These objects still exist but are about to lose their slot, so they must stop reporting to
    // it.
    for (auto& r : _pooledGameObjects)
      if (eng::Object* o = r.get(); o && o->IsDestroyPending()) o->SetIdleWatch(nullptr, 0);
    std::erase_if(_pooledGameObjects, [](const eng::Ref<eng::Object>& r) { return !r.IsAlive(); });
    Rewatch();
  }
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
  size_t slot = _pooledGameObjects.size() - 1;
  // The list grows by one, so one more word is enough: slot 64 is the first to need a second.
  if (_maybeIdle.size() * 64 <= slot) _maybeIdle.push_back(0);
  copy->SetIdleWatch(this, static_cast<uint32_t>(slot));
  if (!copy->IsActiveInScene()) MarkIdle(slot);
  return copy;
}
