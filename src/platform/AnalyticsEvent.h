#pragma once
// One analytics event as the game sent it, for sinks and the test fake.
#include <string>
#include <variant>

#include "platform/OrderedValues.h"

namespace platform
{

// A named value of an engine event. Attribution events carry text only.
using AnalyticsValue = std::variant<int, float, bool, std::string>;
// In the order the game lists them.
using AnalyticsParams = OrderedValues<std::string>;
using AnalyticsValues = OrderedValues<AnalyticsValue>;

enum class AnalyticsKind
{
    Attribution,  // the install-attribution client
    Engine        // the engine's own analytics service
};

struct AnalyticsEvent
{
    AnalyticsKind kind = AnalyticsKind::Attribution;
    std::string name;
    AnalyticsValues params;

    // The parameter as text: the string, or the value written out; "" when absent.
    std::string Param(const std::string& key) const;
    bool HasParam(const std::string& key) const { return params.count(key) != 0; }
};

const char* KindName(AnalyticsKind kind);

}  // namespace platform
