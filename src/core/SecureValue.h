#pragma once
// SecureInt and SecureFloat: one number kept in a form that a memory editor cannot find by value
// and cannot change unnoticed (the round timer and its score inputs live in them). The value is
// stored xor-ed with a random key of its own, next to a keyed check of the plain value; a read
// that finds the two disagreeing marks the holder as tampered for good.
//
// Keys come from a generator of their own, so holders never draw from the engine's random source
// and never shift a reproducible run.

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace hopscape {

/// Thirty-two bits in tamper-evident form: the shared storage of SecureInt and SecureFloat.
class SecureBits {
 public:
  /// Holds `bits` under a fresh key.
  explicit SecureBits(std::uint32_t bits) { Store(bits); }

  /// The held bits; an inconsistent stored form marks the holder as tampered (the bits are then
  /// whatever the damaged form decodes to).
  std::uint32_t Read() const;
  /// Holds `bits` under a fresh key, after checking the old form as Read() does.
  void Write(std::uint32_t bits);
  /// True once a read or write has found the stored form inconsistent; it stays true.
  bool WasTampered() const { return _tampered != 0; }

 private:
  void Store(std::uint32_t bits);
  bool Consistent(std::uint32_t* bits) const;

  // Every field is a full 64-bit word, so the object has no padding: any changed byte is part of
  // the checked form or of the flag.
  std::uint64_t _key = 0;
  std::uint64_t _masked = 0;
  std::uint64_t _check = 0;
  mutable std::uint64_t _tampered = 0;
};

static_assert(std::has_unique_object_representations_v<SecureBits>);
static_assert(std::is_trivially_copyable_v<SecureBits>);

/// A 32-bit number held as SecureBits. Use SecureInt or SecureFloat.
template <class T>
  requires(std::same_as<T, std::int32_t> || std::same_as<T, float>)
class SecureValue {
 public:
  /// Holds zero.
  SecureValue() : SecureValue(T{}) {}
  /// Holds `value`.
  explicit SecureValue(T value) : _bits(std::bit_cast<std::uint32_t>(value)) {}

  /// The held value; check WasTampered() where it matters.
  T Value() const { return std::bit_cast<T>(_bits.Read()); }
  /// Replaces the held value (under a fresh key).
  void SetValue(T value) { _bits.Write(std::bit_cast<std::uint32_t>(value)); }
  /// SetValue(value).
  SecureValue& operator=(T value) {
    SetValue(value);
    return *this;
  }

  /// True once the stored form has been found changed from outside; it stays true.
  bool WasTampered() const { return _bits.WasTampered(); }

  /// True when the held float is exactly zero (+0 or -0).
  bool IsZero() const
    requires std::same_as<T, float>
  {
    return Value() == 0.0f;
  }

  /// Differences of held values as plain numbers (ints wrap in 32 bits); each read is checked.
  friend T operator-(const SecureValue& a, const SecureValue& b) { return Subtract(a.Value(), b.Value()); }
  friend T operator-(T a, const SecureValue& b) { return Subtract(a, b.Value()); }
  friend T operator-(const SecureValue& a, T b) { return Subtract(a.Value(), b); }

 private:
  static T Subtract(T a, T b) {
    if constexpr (std::same_as<T, std::int32_t>) {
      // Wraps like the 32-bit arithmetic everywhere else instead of overflowing.
      return static_cast<T>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    } else {
      return a - b;
    }
  }

  SecureBits _bits;
};

/// A tamper-evident int32.
using SecureInt = SecureValue<std::int32_t>;
/// A tamper-evident float.
using SecureFloat = SecureValue<float>;

}  // namespace hopscape
