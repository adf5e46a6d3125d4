#pragma once
// A transparent hash so the prefs cache can be searched with a
// std::string_view: a read never builds a std::string, so never allocates.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

struct PrefsKeyHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept
    {
        return std::hash<std::string_view>{}(key);
    }
    std::size_t operator()(const std::string& key) const noexcept
    {
        return std::hash<std::string_view>{}(key);
    }
    std::size_t operator()(const char* key) const noexcept
    {
        return std::hash<std::string_view>{}(key);
    }
};

}  // namespace engine
