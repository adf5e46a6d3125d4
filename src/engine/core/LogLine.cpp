/*
 * Appends text and numbers to a line of at most kCapacity characters. Numbers are printed into a
 * local array first, then pass through the string_view operator, which alone copies and cuts.
 */
#include "engine/core/LogLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine
{

LogLine& LogLine::operator<<(std::string_view text)
{
    // Text that does not fit is cut silently: with 3 characters left, "hello" adds "hel". size_
    // must never pass kCapacity, or the unsigned subtraction would wrap.
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    std::memcpy(text_ + size_, text.data(), n);
    size_ += n;
    return *this;
}

LogLine& LogLine::AppendSigned(long long value)
{
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", value);
    return *this << std::string_view(digits, static_cast<std::size_t>(std::max(n, 0)));
}

LogLine& LogLine::AppendUnsigned(unsigned long long value)
{
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%llu", value);
    return *this << std::string_view(digits, static_cast<std::size_t>(std::max(n, 0)));
}

LogLine& LogLine::AppendFormatted(const char* format, double value)
{
    // snprintf writes a terminator: room for it is kept past the text.
    char digits[64];
    const int n = std::snprintf(digits, sizeof digits, format, value);
    // snprintf returns the length it wanted, not what it stored: 1e300 with %f wants 308, so 63
    // are kept. An error, being negative, adds nothing.
    const std::size_t length =
        std::min(static_cast<std::size_t>(std::max(n, 0)), sizeof digits - 1);
    return *this << std::string_view(digits, length);
}

LogLine& LogLine::operator<<(double value)
{
    return AppendFormatted("%f", value);
}

LogLine& LogLine::operator<<(Short number)
{
    return AppendFormatted("%g", number.value);
}

}  // namespace engine
