// Arithmetic on gold amounts. Balances are 32-bit in the store; a sum past the range would wrap
// into a negative balance, so it stops at the bounds instead.
#pragma once
#include <cstdint>
#include <limits>

namespace goldmath {

inline int add(int a, int b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace goldmath
