#pragma once
// The eight phases of the scripted opening of every round: they teach the three creep kinds, the
// hats and the spawn points, 42 creeps over 133 s, before the random waves take over.

#include <array>
#include <span>

#include "spawning/ScriptStep.h"

namespace hopscape::SpawnPhases {

namespace detail {
using L = SpawnLocation;
using S = ScriptStep;

inline constexpr ScriptStep Part1[] = {
    S::Wait(3), S::At(L::E1FarLeft), S::Wait(4), S::At(L::E1FarRight), S::Wait(4), S::At(L::E2MidCenter),
    S::Wait(6), S::At(L::E1FarLeft), S::At(L::E1FarRight),
    S::Wait(8), S::At(L::E1FarLeft), S::At(L::E1LowCenter), S::At(L::E1FarRight),
};
inline constexpr ScriptStep Part2[] = {
    S::Wait(8), S::At(L::E1FarLeft), S::Wait(2), S::At(L::E1FarRight), S::Wait(2), S::At(L::E2MidCenter),
    S::Wait(6), S::WithHat(L::E1FarLeft), S::WithHat(L::E1FarRight),
    S::Wait(10), S::At(L::E1FarLeft), S::At(L::E1LowCenter), S::At(L::E1FarRight),
};
inline constexpr ScriptStep Part3[] = {S::Wait(8), S::At(L::E3LowCenter)};
inline constexpr ScriptStep Part4[] = {
    S::Wait(8), S::At(L::E1TopLeft), S::Wait(4), S::At(L::E1TopRight),
    S::Wait(4), S::At(L::E1TopLeft), S::At(L::E1TopRight), S::Wait(3), S::At(L::E1FarLeft), S::At(L::E1FarRight),
};
inline constexpr ScriptStep Part5[] = {
    S::Wait(8), S::At(L::E1TopLeft), S::Wait(2), S::At(L::E1TopRight),
    S::Wait(2), S::At(L::E1TopLeft), S::At(L::E1TopRight), S::Wait(5), S::WithHat(L::E1FarLeft), S::WithHat(L::E1FarRight),
};
inline constexpr ScriptStep Part6[] = {S::Wait(8), S::At(L::E3LowCenter)};
inline constexpr ScriptStep Part7[] = {
    S::Wait(6), S::WithHat(L::E2MidCenter),
    S::Wait(6), S::At(L::E2MidCenter), S::At(L::E1FarLeft), S::At(L::E1FarRight),
    S::Wait(4), S::At(L::E2MidLeft), S::At(L::E2MidRight),
    S::Wait(2), S::At(L::E2MidCenter), S::At(L::E1TopLeft), S::At(L::E1TopRight),
    S::Wait(3), S::At(L::E2MidCenter),
};
inline constexpr ScriptStep Part8[] = {S::Wait(4), S::At(L::E3LowCenter), S::Wait(3), S::WithHat(L::E3LowCenter)};
}  // namespace detail

/// Number of phases.
inline constexpr int COUNT = 8;

/// The phases in playing order: ALL[k - 1] is phase k (Part1 to Part8).
inline constexpr std::array<std::span<const ScriptStep>, COUNT> ALL = {
    detail::Part1, detail::Part2, detail::Part3, detail::Part4,
    detail::Part5, detail::Part6, detail::Part7, detail::Part8,
};

}  // namespace hopscape::SpawnPhases
