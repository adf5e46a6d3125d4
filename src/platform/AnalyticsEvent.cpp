/*
 * Turns an event's parameters and kind into text; Param gives "" for an absent key and for an
 * empty string alike, and HasParam tells them apart.
 */
#include "platform/AnalyticsEvent.h"

#include <sstream>

namespace platform
{

std::string AnalyticsEvent::Param(const std::string& key) const
{
    const AnalyticsValue* value = params.Find(key);
    if (!value)
        return "";
    if (const auto* text = std::get_if<std::string>(value))
        return *text;
    // Handled before the stream, which would print 1 or 0.
    if (const auto* flag = std::get_if<bool>(value))
        return *flag ? "true" : "false";
    std::ostringstream out;
    std::visit([&out](const auto& v) { out << v; }, *value);
    return out.str();
}

const char* KindName(AnalyticsKind kind)
{
    return kind == AnalyticsKind::Engine ? "engine" : "attribution";
}

}  // namespace platform
