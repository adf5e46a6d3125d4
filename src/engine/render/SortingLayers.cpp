/*
 * Turns a layer name into its position in a replaceable list, warning once for each unknown name
 * until the list is next set.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine
{

int SortingLayers::IndexOf(const std::string& name)
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return static_cast<int>(i);
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end())
    {
        reported_.push_back(name);
        Log::Warning("SortingLayers: unknown layer \"" + name + "\", drawn with Default");
    }
    // A list without "Default" gives 0, which also ends the recursion.
    return name == "Default" ? 0 : IndexOf("Default");
}

void SortingLayers::SetLayers(std::vector<std::string> names)
{
    names_ = std::move(names);
    reported_.clear();
}

}  // namespace engine
