#pragma once
// The event bus: typed publish/subscribe between gameplay objects, the round flow and the
// challenge trackers. Every message is a small record type deriving from ITinloomEvent; publishing
// calls every listener of that type synchronously, newest first.
//
// The listener lists belong to the record types, not to the Events instance: they live for the
// whole process and survive ShutdownAllServices() and the restart, so every subscriber removes
// its own listener when it is disabled or destroyed: it keeps the Subscription that Subscribe()
// returns as a member. So the bus stays process-wide on purpose, unlike the engine's own
// channels, which each world keeps for itself.

#include <memory>

#include "core/Svc.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

/// Marker base of every event record.
struct ITinloomEvent {};

template <class T>
concept TinloomEvent = std::is_base_of_v<ITinloomEvent, T> && std::is_copy_constructible_v<T>;

/// Handle of one subscription; Unlisten() removes exactly the listener it was issued for.
class IEventReceipt {
 public:
  virtual ~IEventReceipt() = default;
  virtual void Unlisten() = 0;
};

class Events : public Svc {
 public:
  template <TinloomEvent T>
  using ListenerList = hopscape::ListenerList<T>;

  /// Appends a listener of T.
  template <TinloomEvent T>
  void AddListener(Listener<T> listener) {
    EventsBox<T>::List().Add(listener);
  }
  /// Appends a listener of T; it is removed when the returned subscription is reset or destroyed.
  template <TinloomEvent T>
  [[nodiscard]] Subscription Subscribe(Listener<T> listener) {
    return Subscription(EventsBox<T>::List(), listener);
  }
  /// Appends a listener of T and returns its receipt.
  template <TinloomEvent T>
  std::unique_ptr<IEventReceipt> AddListenerWithReceipt(Listener<T> listener);
  /// Removes the first listener equal to `listener`; nothing happens when there is none.
  template <TinloomEvent T>
  void RemoveListener(Listener<T> listener) {
    EventsBox<T>::List().Remove(listener);
  }
  /// Publishes `record` to every listener of T, newest first. An error raised by a listener
  /// stops the walk and propagates to the caller.
  template <TinloomEvent T>
  void Dispatch(const T& record) {
    EventsBox<T>::List().Dispatch(record);
  }
  /// Publishes a default-constructed record (for records without fields).
  template <TinloomEvent T>
  void Dispatch() {
    Dispatch(T{});
  }

  /// Number of listeners of T (tests and diagnostics).
  template <TinloomEvent T>
  std::size_t ListenerCount() const {
    return EventsBox<T>::List().Count();
  }

 private:
  template <class T>
  struct EventsBox {
    static hopscape::ListenerList<T>& List() {
      static hopscape::ListenerList<T> list;
      return list;
    }
  };
};

template <TinloomEvent T>
class EventReceipt final : public IEventReceipt {
 public:
  explicit EventReceipt(Listener<T> action) : _action(action) {}
  void Unlisten() override { Svc::Get<Events>().RemoveListener<T>(_action); }

 private:
  Listener<T> _action;
};

template <TinloomEvent T>
std::unique_ptr<IEventReceipt> Events::AddListenerWithReceipt(Listener<T> listener) {
  AddListener<T>(listener);
  return std::make_unique<EventReceipt<T>>(listener);
}

}  // namespace hopscape
