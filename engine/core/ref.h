#pragma once
// Weak references to objects and components: empty once the target is really destroyed.
#include <memory>
#include <type_traits>

namespace eng {

class Trackable;

struct Tracker {
  Trackable* target = nullptr;
};

// Base of Object and Component: owns the tracker that weak references share. It is made with the
// target, so the first reference taken to it (a trigger pair found mid-fight) costs no allocation.
class Trackable {
 public:
  Trackable() : tracker_(std::make_shared<Tracker>()) { tracker_->target = this; }
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() {
    if (tracker_) tracker_->target = nullptr;
  }
  const std::shared_ptr<Tracker>& tracker() const { return tracker_; }
  // Marked for destruction at the end of the frame; lookups already skip it.
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  bool destroyPending_ = false;

 private:
  std::shared_ptr<Tracker> tracker_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) tracker_ = static_cast<const Trackable*>(p)->tracker();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!tracker_ || !tracker_->target) return nullptr;
    return static_cast<T*>(tracker_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Empty, or its target is marked for destruction this frame.
  bool IsAlive() const {
    T* p = get();
    return p && !static_cast<const Trackable*>(p)->IsDestroyPending();
  }
  void reset() { tracker_.reset(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  std::shared_ptr<Tracker> tracker_;
};

}  // namespace eng
