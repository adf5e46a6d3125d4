#pragma once
// Integer sums that stop at the ends of int instead of wrapping: a counter
// the player builds up (diamonds, games, scores) must never turn negative.
#include <climits>

namespace engine
{

constexpr int SaturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

constexpr int SaturatingSub(int a, int b)
{
    const long long difference = static_cast<long long>(a) - b;
    return difference > INT_MAX   ? INT_MAX
           : difference < INT_MIN ? INT_MIN
                                  : static_cast<int>(difference);
}

}  // namespace engine
