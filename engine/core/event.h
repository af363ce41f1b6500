#pragma once
// Multicast events. Handlers run in join order; a raise works on the list as it was when it began,
// and skips handlers whose owner has been destroyed (or is being destroyed this frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Token = uint64_t;
  using Fn = std::function<void(Args...)>;

  Token Join(const Trackable* owner, Fn fn) {
    Handler h{++nextToken_, owner ? owner->tracker() : nullptr, owner != nullptr, std::move(fn)};
    Mutable().push_back(std::move(h));
    return nextToken_;
  }
  Token Join(Fn fn) { return Join(nullptr, std::move(fn)); }

  void Leave(Token token) {
    if (!list_) return;
    auto& l = Mutable();
    std::erase_if(l, [token](const Handler& h) { return h.token == token; });
  }
  void LeaveAll(const Trackable* owner) {
    if (!list_ || !owner) return;
    auto& l = Mutable();
    std::erase_if(l, [owner](const Handler& h) { return h.owner && h.owner->target == owner; });
  }
  void Clear() { list_.reset(); }

  void Raise(Args... args) const {
    if (!list_) return;
    std::shared_ptr<const List> snapshot = list_;  // joins and leaves during the raise copy the list
    for (const Handler& h : *snapshot) {
      if (h.hasOwner && (!h.owner->target || h.owner->target->IsDestroyPending())) continue;
      h.fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  // True when no live handler is joined.
  bool Empty() const {
    if (!list_) return true;
    for (const Handler& h : *list_)
      if (!h.hasOwner || (h.owner->target && !h.owner->target->IsDestroyPending())) return false;
    return true;
  }
  size_t Count() const { return list_ ? list_->size() : 0; }

 private:
  struct Handler {
    Token token;
    std::shared_ptr<Tracker> owner;
    bool hasOwner;
    Fn fn;
  };
  using List = std::vector<Handler>;
  List& Mutable() {
    if (!list_)
      list_ = std::make_shared<List>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<List>(*list_);
    return const_cast<List&>(*list_);
  }
  std::shared_ptr<const List> list_;
  Token nextToken_ = 0;
};

}  // namespace eng
