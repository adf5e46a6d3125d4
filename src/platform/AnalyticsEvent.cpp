#include "platform/AnalyticsEvent.h"

#include <sstream>

namespace platform
{

std::string AnalyticsEvent::Param(const std::string& key) const
{
    const auto it = params.find(key);
    if (it == params.end())
        return "";
    if (const auto* text = std::get_if<std::string>(&it->second))
        return *text;
    if (const auto* flag = std::get_if<bool>(&it->second))
        return *flag ? "true" : "false";
    std::ostringstream out;
    std::visit([&out](const auto& v) { out << v; }, it->second);
    return out.str();
}

const char* KindName(AnalyticsKind kind)
{
    return kind == AnalyticsKind::Engine ? "engine" : "attribution";
}

}  // namespace platform
