#pragma once
// Subscription: one listener on one ListenerList, held as a value. It unsubscribes when it is
// destroyed or Reset(), so a component keeps one as a member instead of pairing each Add with a
// hand-written Remove. Moving hands the subscription on: the moved-from one is empty and removes
// nothing. Main thread only, like the lists.
//
// A list may belong to another engine object (a health's death listeners, a jump ability's
// notifications); name that object as the list's owner, and a subscription that outlives it
// simply lets go instead of reaching into the freed list.

#include <cstring>
#include <utility>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Subscription {
 public:
  /// Subscribes nothing.
  Subscription() = default;
  /// Adds `listener` to `list`, which outlives this subscription.
  template <class T>
  Subscription(ListenerList<T>& list, Listener<T> listener) {
    static_assert(sizeof(Listener<T>) == sizeof(_listener) && std::is_trivially_copyable_v<Listener<T>>);
    list.Add(listener);
    _list = &list;
    std::memcpy(_listener, &listener, sizeof _listener);
    _remove = &RemoveFrom<T>;
  }
  /// Adds `listener` to `list`, which lives and dies with the engine object `listOwner`.
  template <class T>
  Subscription(ListenerList<T>& list, Listener<T> listener, const Object& listOwner) : Subscription(list, listener) {
    _listOwner = Ref<const Object>(&listOwner);
    _guarded = true;
  }

  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept { Take(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Removes the listener (once) and empties the subscription; nothing when it is empty.
  void Reset() {
    if (_remove == nullptr) return;
    const auto remove = std::exchange(_remove, nullptr);
    if (!_guarded || _listOwner.Alive()) remove(_list, _listener);
    _list = nullptr;
    _guarded = false;
  }
  /// True while it holds a listener.
  bool Active() const { return _remove != nullptr; }

 private:
  // Every Listener<T> is the same two words whatever T is; the remover knows T again.
  using ListenerBytes = unsigned char[sizeof(Listener<int>)];
  using Remover = void (*)(void* list, const ListenerBytes& listener);

  template <class T>
  static void RemoveFrom(void* list, const ListenerBytes& bytes) {
    Listener<T> listener;
    std::memcpy(&listener, bytes, sizeof listener);
    static_cast<ListenerList<T>*>(list)->Remove(listener);
  }

  void Take(Subscription& other) {
    _list = std::exchange(other._list, nullptr);
    std::memcpy(_listener, other._listener, sizeof _listener);
    _remove = std::exchange(other._remove, nullptr);
    _listOwner = other._listOwner;
    _guarded = std::exchange(other._guarded, false);
  }

  void* _list = nullptr;
  alignas(Listener<int>) ListenerBytes _listener = {};
  Remover _remove = nullptr;
  Ref<const Object> _listOwner;
  bool _guarded = false;
};

}  // namespace hopscape
