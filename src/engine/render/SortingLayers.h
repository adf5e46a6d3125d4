#pragma once
// The named sorting layers of world renderers, back to front.
#include <string>
#include <vector>

namespace engine
{

class SortingLayers
{
public:
    // The position of `name` in the list; an unknown name logs once and
    // sorts with "Default".
    static int IndexOf(const std::string& name);
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& names() { return names_; }

private:
    static inline std::vector<std::string> names_{"Background", "Default", "Foreground"};
    static inline std::vector<std::string> reported_;
};

}  // namespace engine
