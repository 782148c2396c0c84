#pragma once
// Ref<T>: a weak handle to an engine object. Copies are two integers; Alive() is one table read.
// Everything that may outlive an await holds a Ref, never a raw pointer. T may also be an
// interface that objects implement (a lower floor's view of a higher one's component): such a Ref
// names the object and reads it back through a checked cast.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"

namespace hopscape {

/// Raised when code reaches through a Ref whose object is gone.
class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : _id(IdOf(object)) {}  // NOLINT: implicit by design
  Ref(T& object) : Ref(&object) {}                                                          // NOLINT

  /// Widening from a Ref of a derived type.
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : _id(other.Id()) {}  // NOLINT

  /// The object, or null once it is destroyed.
  T* Get() const {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(Object::Resolve(_id));
    } else {
      return dynamic_cast<T*>(Object::Resolve(_id));
    }
  }
  bool Alive() const { return Object::Resolve(_id) != nullptr; }
  explicit operator bool() const { return Alive(); }

  /// The object; raises MissingObjectError when it is gone.
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  T& Require() const {
    if (T* p = Get()) return *p;
    throw MissingObjectError(std::string("The object referred to has been destroyed."));
  }

  ObjectId Id() const { return _id; }
  friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static ObjectId IdOf(T* object) {
    if (object == nullptr) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(object)->Id();
    } else {
      // An interface implemented by something that is no engine object has nothing to name.
      const auto* named = dynamic_cast<const Object*>(object);
      return named != nullptr ? named->Id() : ObjectId{};
    }
  }

  ObjectId _id;
};

static_assert(std::is_trivially_copyable_v<Ref<Object>>);
static_assert(sizeof(Ref<Object>) == 8);

}  // namespace hopscape
