#pragma once

namespace Tarsk::Utils {

// Steps an index into a list of `max` entries, for selectors and carousels. The index is updated in
// place and also returned. Callers pass the list's count as max and wrap around.
struct IndexUtil {
    // With wrap-around, (value + 1) modulo max. Without it, value + 1 while value < max (so the
    // index can reach max itself, one past the end), otherwise unchanged. Wrapping over an empty list
    // (max 0) throws ArgumentOutOfRangeException rather than divide by zero.
    static int Increment(int& value, int max, bool wrapAround);
    // value − 1 while value > 0. At 0 or below, with wrap-around the last index (max − 1),
    // without it unchanged.
    static int Decrement(int& value, int max, bool wrapAround);
};

}  // namespace Tarsk::Utils
