#pragma once
// One saved preference: an int, a float or a string. The alternative held is
// the key's type; a read of another type gives the caller's default.
#include <string>
#include <variant>

namespace engine
{

using PrefValue = std::variant<int, float, std::string>;

}  // namespace engine
