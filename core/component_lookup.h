#pragma once
// A cheaper Object::Get<T> for the hot combat paths (hitbox scans, trigger hits): the same answer,
// found without a failed dynamic_cast per component per call.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/engine.h"

namespace component_lookup {

// Whether a component is a T depends on its concrete type alone, so the answer of one dynamic_cast
// is kept per concrete type (by its type_info's address). A full table only stops remembering.
template <class T>
class KindMemo {
 public:
  static bool IsA(const eng::Component& c) {
    const std::type_info* kind = &typeid(c);
    size_t i = Slot(kind);
    for (size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
      if (kinds_[i] == kind) return answers_[i];
      if (!kinds_[i]) {
        const bool answer = dynamic_cast<const T*>(&c) != nullptr;
        kinds_[i] = kind;
        answers_[i] = answer;
        return answer;
      }
    }
    return dynamic_cast<const T*>(&c) != nullptr;
  }

 private:
  static constexpr size_t kSlots = 256;
  static size_t Slot(const std::type_info* kind) {
    // Fibonacci hashing of the address: type_infos sit a few dozen bytes apart.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(kind) * uint64_t{0x9E3779B97F4A7C15u}) >> 56) &
           (kSlots - 1);
  }
  static inline const std::type_info* kinds_[kSlots] = {};
  static inline bool answers_[kSlots] = {};
};

}  // namespace component_lookup

// The first component of T or a subclass on the object, skipping those marked for destruction:
// exactly what o.Get<T>() returns.
template <class T>
T* FindComponent(const eng::Object& o) {
  for (const auto& c : o.components())
    if (!c->IsDestroyPending() && component_lookup::KindMemo<T>::IsA(*c)) return static_cast<T*>(c.get());
  return nullptr;
}
