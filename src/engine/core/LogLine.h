#pragma once
// A log line put together in a fixed buffer, so that writing a line with
// numbers and names in it allocates nothing:
//
//     Log::Info(LogLine() << "PF::diff::playedGames = " << playedGames);
//
// Numbers read as std::to_string writes them (floats with six decimals);
// `<< LogLine::Short{x}` writes a float the short way ("%g"). A line longer
// than the buffer is cut.
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace engine
{

class LogLine
{
public:
    static constexpr std::size_t kCapacity = 512;
    struct Short
    {
        double value;
    };

    LogLine& operator<<(std::string_view text);
    LogLine& operator<<(const char* text) { return *this << std::string_view(text); }
    LogLine& operator<<(double value);
    template <typename T,
              typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                          !std::is_same_v<T, char>>>
    LogLine& operator<<(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return AppendSigned(static_cast<long long>(value));
        else
            return AppendUnsigned(static_cast<unsigned long long>(value));
    }
    LogLine& operator<<(Short number);

    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }

private:
    LogLine& AppendSigned(long long value);
    LogLine& AppendUnsigned(unsigned long long value);
    LogLine& AppendFormatted(const char* format, double value);

    char text_[kCapacity];
    std::size_t size_ = 0;
};

}  // namespace engine
