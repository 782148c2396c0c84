#pragma once
// Damage: one hit on its way to a wearer, passed by reference so absorbers can take part of it
// and attack buffs can add to it.

namespace hopscape {

/// An amount of damage, in hit points.
struct Damage {
  /// Hit points still to be dealt.
  int Amount = 0;
};

}  // namespace hopscape
