#pragma once
// CircularBuffer<T>: a fixed-capacity ring; pushing onto a full buffer drops the element at the
// other end (the history trail keeps its last positions this way). Misuse is refused with an
// exception: std::invalid_argument for bad construction, std::out_of_range for a bad index,
// std::logic_error for reading or popping an empty buffer.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hopscape {

template <class T>
class CircularBuffer {
 public:
  /// An empty buffer of `capacity` elements; `capacity` must be at least 1.
  explicit CircularBuffer(int capacity) : CircularBuffer(capacity, std::span<const T>{}) {}

  /// A buffer of `capacity` elements holding copies of `items`, front first; there may be at
  /// most `capacity` of them.
  CircularBuffer(int capacity, std::span<const T> items) {
    if (capacity < 1)
      throw std::invalid_argument("Circular buffer cannot have negative or zero capacity. (Parameter 'capacity')");
    if (items.size() > static_cast<std::size_t>(capacity))
      throw std::invalid_argument("Too many items to fit circular buffer (Parameter 'items')");
    _buffer.resize(static_cast<std::size_t>(capacity));
    std::copy(items.begin(), items.end(), _buffer.begin());
    _size = static_cast<int>(items.size());
    _end = _size == capacity ? 0 : _size;
  }

  /// As above, from a braced list.
  CircularBuffer(int capacity, std::initializer_list<T> items)
      : CircularBuffer(capacity, std::span<const T>(items.begin(), items.size())) {}

  /// The most elements the buffer holds, fixed at construction.
  int Capacity() const { return static_cast<int>(_buffer.size()); }
  /// The number of elements held.
  int Size() const { return _size; }
  /// True when no element is held.
  bool IsEmpty() const { return _size == 0; }
  /// True when Size() equals Capacity(): the next push drops an element.
  bool IsFull() const { return _size == Capacity(); }

  /// The front element. Throws std::logic_error when empty.
  T& Front() {
    ThrowIfEmpty("Cannot access an empty buffer.");
    return _buffer[Slot(_start)];
  }
  const T& Front() const { return const_cast<CircularBuffer&>(*this).Front(); }

  /// The back element. Throws std::logic_error when empty.
  T& Back() {
    ThrowIfEmpty("Cannot access an empty buffer.");
    return _buffer[Slot((_end != 0 ? _end : Capacity()) - 1)];
  }
  const T& Back() const { return const_cast<CircularBuffer&>(*this).Back(); }

  /// The element `index` places behind the front (0 is the front). Throws std::out_of_range
  /// when the buffer is empty or `index` is negative or not below Size().
  T& operator[](int index) {
    if (IsEmpty()) throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Buffer is empty");
    if (index < 0 || index >= _size)
      throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Buffer size is " +
                              std::to_string(_size));
    return _buffer[Slot(InternalIndex(index))];
  }
  const T& operator[](int index) const { return const_cast<CircularBuffer&>(*this)[index]; }

  /// Appends `item` at the back; on a full buffer the front element is overwritten and dropped.
  void PushBack(T item) {
    _buffer[Slot(_end)] = std::move(item);
    Increment(_end);
    if (IsFull()) {
      _start = _end;
    } else {
      ++_size;
    }
  }

  /// Puts `item` at the front; on a full buffer the back element is overwritten and dropped.
  void PushFront(T item) {
    Decrement(_start);
    if (IsFull()) {
      _end = _start;
    } else {
      ++_size;
    }
    _buffer[Slot(_start)] = std::move(item);
  }

  /// Removes the back element. Throws std::logic_error when empty.
  void PopBack() {
    ThrowIfEmpty("Cannot take elements from an empty buffer.");
    Decrement(_end);
    _buffer[Slot(_end)] = T{};
    --_size;
  }

  /// Removes the front element. Throws std::logic_error when empty.
  void PopFront() {
    ThrowIfEmpty("Cannot take elements from an empty buffer.");
    _buffer[Slot(_start)] = T{};
    Increment(_start);
    --_size;
  }

  /// Forgets every element (their slots keep their values until overwritten).
  void Clear() {
    _start = 0;
    _end = 0;
    _size = 0;
  }

  /// The first stretch of contiguous storage, from the front element.
  std::span<const T> ArrayOne() const {
    if (IsEmpty()) return {};
    const int stop = _start < _end ? _end : Capacity();
    return std::span<const T>(_buffer).subspan(Slot(_start), Slot(stop - _start));
  }
  /// The stretch that wraps round to the beginning of storage; empty when nothing wraps.
  std::span<const T> ArrayTwo() const {
    if (IsEmpty() || _start < _end) return {};
    return std::span<const T>(_buffer).first(Slot(_end));
  }

  /// The elements, front to back.
  std::vector<T> ToArray() const {
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(_size));
    for (const auto piece : {ArrayOne(), ArrayTwo()}) out.insert(out.end(), piece.begin(), piece.end());
    return out;
  }

  /// Iterates the elements front to back.
  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using Owner = std::conditional_t<Const, const CircularBuffer, CircularBuffer>;
    using reference = std::conditional_t<Const, const T&, T&>;
    using pointer = std::conditional_t<Const, const T*, T*>;

    Iterator() = default;
    Iterator(Owner* owner, int position) : _owner(owner), _position(position) {}
    reference operator*() const { return _owner->_buffer[Slot(_owner->InternalIndex(_position))]; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++_position;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++_position;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a._owner == b._owner && a._position == b._position;
    }

   private:
    Owner* _owner = nullptr;
    int _position = 0;
  };

  /// Front to back; pushing or popping invalidates iterators.
  Iterator<false> begin() { return {this, 0}; }
  Iterator<false> end() { return {this, _size}; }
  Iterator<true> begin() const { return {this, 0}; }
  Iterator<true> end() const { return {this, _size}; }

 private:
  static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }

  int InternalIndex(int index) const {
    return _start + (index < Capacity() - _start ? index : index - Capacity());
  }
  void Increment(int& i) const {
    if (++i == Capacity()) i = 0;
  }
  void Decrement(int& i) const {
    if (i == 0) i = Capacity();
    --i;
  }
  void ThrowIfEmpty(const char* message) const {
    if (IsEmpty()) throw std::logic_error(message);
  }

  std::vector<T> _buffer;
  int _start = 0;
  int _end = 0;
  int _size = 0;
};

}  // namespace hopscape
