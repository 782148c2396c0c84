#pragma once
// EventTrace: records events of the bus as text lines ("Killed Pea"), in the order published,
// and unsubscribes when it goes away.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Events.h"

namespace hopscape::testing {

class EventTrace {
 public:
  EventTrace() = default;
  EventTrace(const EventTrace&) = delete;
  EventTrace& operator=(const EventTrace&) = delete;
  ~EventTrace() {
    for (auto& receipt : _receipts) receipt->Unlisten();
  }

  /// Records every T as `describe(record)`.
  template <TinloomEvent T>
  void Record(std::function<std::string(const T&)> describe) {
    auto box = std::make_unique<Box<T>>(Box<T>{this, std::move(describe)});
    _receipts.push_back(Svc::Get<Events>().AddListenerWithReceipt<T>(Listener<T>::template Of<&Box<T>::Heard>(box.get())));
    _boxes.push_back(std::shared_ptr<void>(box.release(), [](void* p) { delete static_cast<Box<T>*>(p); }));
  }

  std::vector<std::string> Lines;

 private:
  template <class T>
  struct Box {
    EventTrace* Trace;
    std::function<std::string(const T&)> Describe;
    void Heard(const T& record) { Trace->Lines.push_back(Describe(record)); }
  };
  std::vector<std::unique_ptr<IEventReceipt>> _receipts;
  std::vector<std::shared_ptr<void>> _boxes;
};

}  // namespace hopscape::testing
