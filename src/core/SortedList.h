#pragma once
// SortedList<T>: a list kept in order by inserting each item through a comparer (the catalog's
// lists by class and category, shop categories, the level table). Items that compare equal keep
// the order in which they were added.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace hopscape {

/// Orders two items: the result -1 means `newItem` belongs before `oldItem`; every other result
/// means it does not.
template <class T>
using SortComparer = std::function<int(const T& oldItem, const T& newItem)>;

template <class T>
class SortedList {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  /// Rounds after which the binary search gives up, logs an error and inserts where it stands.
  /// A consistent comparer needs about log2(size) rounds, so only a broken one gets near it.
  static constexpr int BrakeLimit = 501;

  /// Inserts `item` after every element it does not belong before, found by binary search.
  void Add(T item, const SortComparer<T>& comparer) {
    const std::size_t at = InsertionIndex(item, comparer);
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  }

  /// Adds `items` one by one, in their order.
  template <class Range>
  void AddRange(const Range& items, const SortComparer<T>& comparer) {
    for (const auto& item : items) Add(item, comparer);
  }

  /// The index at which Add() would insert `item`. `brakeLimit` rounds at most; when they run
  /// out with the search still open, logs "Binary insertion sort hit brake limit." and answers
  /// the current lower bound.
  std::size_t InsertionIndex(const T& item, const SortComparer<T>& comparer, int brakeLimit = BrakeLimit) const {
    std::size_t lo = 0;
    std::size_t hi = _items.size();
    int rounds = 0;
    while (lo < hi) {
      if (rounds == brakeLimit) {
        Log::Error("Binary insertion sort hit brake limit.");
        break;
      }
      ++rounds;
      const std::size_t mid = (lo + hi) / 2;
      if (comparer(_items[mid], item) == -1) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }

  /// Removes every element.
  void Clear() { _items.clear(); }

  /// The number of elements.
  std::size_t size() const { return _items.size(); }
  /// True when there is no element.
  bool empty() const { return _items.empty(); }
  /// The element at `index`; `index` must be below size().
  const T& operator[](std::size_t index) const { return _items[index]; }
  /// The elements in order; adding invalidates iterators.
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }
  /// The elements in order.
  const std::vector<T>& Items() const { return _items; }

 private:
  std::vector<T> _items;
};

}  // namespace hopscape
