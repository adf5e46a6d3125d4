#pragma once
// The languages the device's user prefers, most preferred first, as codes
// such as "de-DE" or "pt-BR": the desktop's locale settings, or the
// browser's own list in the web build (both through SDL).
#include <string>
#include <vector>

namespace engine
{

class DeviceLocale
{
public:
    static std::vector<std::string> PreferredLanguages();
};

}  // namespace engine
