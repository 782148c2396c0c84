#pragma once
// Listener<T> and ListenerList<T>: the subscription list behind every typed channel of the game
// (the event bus, the engine-event channel, scene notifications, the log stream).
//
// A listener is an owner plus one handler; two listeners are equal when both match, so a
// subscriber removes its listener by presenting an equal one. Listeners are two words, trivially
// copyable, and dispatch allocates nothing.

#include <cstddef>
#include <mutex>
#include <type_traits>
#include <vector>

namespace hopscape {

/// A callback bound to an owner. Build one with `Listener<T>::Of<&C::Method>(owner)` or
/// `Listener<T>::Fn(owner, function)`.
template <class T>
class Listener {
 public:
  using Thunk = void (*)(void* owner, const T& record);

  Listener() = default;
  Listener(void* owner, Thunk thunk) : _owner(owner), _thunk(thunk) {}

  /// A listener calling `(owner->*Method)(record)`. `Method` may take the record by value or by
  /// const reference.
  template <auto Method, class C>
  static Listener Of(C* owner) {
    return Listener(static_cast<void*>(const_cast<std::remove_const_t<C>*>(owner)), &CallMember<Method, C>);
  }

  /// A listener calling a plain function with the owner pointer; equal listeners share both.
  static Listener Fn(void* owner, Thunk fn) { return Listener(owner, fn); }

  void operator()(const T& record) const { _thunk(_owner, record); }
  explicit operator bool() const { return _thunk != nullptr; }
  void* Owner() const { return _owner; }

  friend bool operator==(const Listener& a, const Listener& b) {
    return a._owner == b._owner && a._thunk == b._thunk;
  }

 private:
  template <auto Method, class C>
  static void CallMember(void* owner, const T& record) {
    (static_cast<C*>(owner)->*Method)(record);
  }

  void* _owner = nullptr;
  Thunk _thunk = nullptr;
};

static_assert(std::is_trivially_copyable_v<Listener<int>>);

/// Ordered listeners of one record type, in order of subscription; a listener may occur more
/// than once. Dispatch walks from the newest to the oldest over the live list while holding a
/// re-entrant lock, so a listener may remove itself or others, and may publish again, from inside
/// its call. Removal during a walk blanks the entry instead of closing the gap, so no listener
/// moves under the walk (it would be called twice, or skipped); the gaps close when the outermost
/// walk ends.
template <class T>
class ListenerList {
 public:
  /// Appends a listener.
  void Add(Listener<T> listener) { _listeners.push_back(listener); }

  /// Removes the first entry equal to `listener`; returns whether one was found.
  bool Remove(Listener<T> listener) {
    if (!listener) return false;
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
      if (_listeners[i] == listener) {
        if (_walks > 0) {
          _listeners[i] = Listener<T>();
          _blanked = true;
        } else {
          _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
      }
    }
    return false;
  }

  /// Calls every listener, newest first. A listener added during the walk is not called by it,
  /// one removed before its turn is not called; an error raised by a listener stops the walk and
  /// propagates after the lock is released.
  void Dispatch(const T& record) {
    std::lock_guard<std::recursive_mutex> lock(_lock);
    WalkScope walk(*this);
    for (std::size_t i = _listeners.size(); i-- > 0;) {
      const Listener<T> listener = _listeners[i];
      if (listener) listener(record);
    }
  }

  bool Contains(Listener<T> listener) const {
    if (!listener) return false;
    for (const auto& l : _listeners)
      if (l == listener) return true;
    return false;
  }
  std::size_t Count() const { return _listeners.size() - Blanks(); }
  void Clear() {
    if (_walks > 0) {
      for (auto& l : _listeners) l = Listener<T>();
      _blanked = !_listeners.empty();
    } else {
      _listeners.clear();
    }
  }

 private:
  // Counts nested walks; the last one out closes the gaps removals left.
  struct WalkScope {
    ListenerList& List;
    explicit WalkScope(ListenerList& list) : List(list) { ++List._walks; }
    ~WalkScope() {
      if (--List._walks == 0 && List._blanked) {
        std::erase_if(List._listeners, [](const Listener<T>& l) { return !l; });
        List._blanked = false;
      }
    }
  };
  std::size_t Blanks() const {
    if (!_blanked) return 0;
    std::size_t n = 0;
    for (const auto& l : _listeners) n += !l;
    return n;
  }

  std::vector<Listener<T>> _listeners;
  std::recursive_mutex _lock;
  int _walks = 0;
  bool _blanked = false;
};

}  // namespace hopscape
