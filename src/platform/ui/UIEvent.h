#pragma once
// UIEvent: the listeners of one widget notification (a button's click, a toggle's or a scroll
// view's value change). Screens bind their handlers here when they are built.

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace hopscape {

template <class... Args>
class UIEvent {
 public:
  /// What a listener is: any callable taking the event's arguments.
  using Handler = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;

  /// Adds a listener, called after those added before it; returns the id RemoveListener takes.
  int AddListener(Handler handler) {
    const int id = _nextId++;
    _entries.push_back(Entry{id, std::move(handler)});
    return id;
  }
  /// Removes the listener with this id (also from inside a call); false when there is none.
  bool RemoveListener(int id) {
    for (auto& e : _entries)
      if (e.Id == id && e.Run) {
        e.Run = nullptr;
        _dropped = true;
        CompactUnlessRunning();
        return true;
      }
    return false;
  }
  /// Removes every listener (also from inside a call).
  void RemoveAllListeners() {
    for (auto& e : _entries) e.Run = nullptr;
    _dropped = true;
    CompactUnlessRunning();
  }
  /// Listeners still bound.
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : _entries) n += e.Run ? 1 : 0;
    return n;
  }

  /// Calls every listener in the order added. A listener added during the call is first called
  /// by the next one; an error raised by a listener is logged and the others still run.
  void Invoke(Args... args) {
    ++_depth;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!_entries[i].Run) continue;
      // A copy: the listener may remove itself (and with it the function being run).
      Handler run = _entries[i].Run;
      try {
        run(args...);
      } catch (const std::exception& e) {
        Log::Exception(e, "UI event listener");
      } catch (...) {
        Log::Error("UI event listener failed with an unknown error");
      }
    }
    --_depth;
    CompactUnlessRunning();
  }

 private:
  struct Entry {
    int Id;
    Handler Run;
  };
  // Entries stay in place while a call walks them; removed ones are swept afterwards.
  void CompactUnlessRunning() {
    if (_depth > 0 || !_dropped) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.Run; });
    _dropped = false;
  }

  std::vector<Entry> _entries;
  int _nextId = 1;
  int _depth = 0;
  bool _dropped = false;
};

}  // namespace hopscape
