/*
 * Records analytics events by appending each one to a file in the data directory as a line of
 * JSON. Both send methods build an AnalyticsEvent and pass it to Append, which formats it with
 * ToLine, writes it and flushes. The file handle is opened in the constructor and closed in the
 * destructor; while it is null, events are dropped.
 */
#include "platform/JsonlAnalytics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "platform/clock/DeviceClock.h"

namespace platform
{
namespace
{
// The double with the shortest decimal form that reads back as `value`, so
// 0.1f is written as 0.1 and not as 0.10000000149011612.
double ShortestDouble(float value)
{
    char text[32];
    // Tries 6, 7, then 8 significant digits and stops at the first that reads back equal. 0.1f
    // passes at 6; 16777216 needs 8, as 7 digits give 16777220. Nine digits, used below, are
    // enough for any finite float.
    for (int digits = 6; digits < 9; ++digits)
    {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            return std::strtod(text, nullptr);
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

nlohmann::json ToJson(const AnalyticsValue& value)
{
    // JSON has no NaN or infinity, so these become null. Floats are taken here because the visit
    // below would widen them directly and bring back the long decimals.
    if (const auto* f = std::get_if<float>(&value))
        return std::isfinite(*f) ? nlohmann::json(ShortestDouble(*f)) : nlohmann::json(nullptr);
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}
}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::string& dataDir) : path_(dataDir + "/" + kFileName)
{
    file_ = engine::PrivateFile::OpenForAppend(path_);
    // The failure is logged once here; Append then returns silently for each event.
    if (!file_)
        engine::Log::Error("Analytics: cannot open " + path_ + "; events are not recorded");
}

JsonlAnalytics::~JsonlAnalytics()
{
    if (file_)
        std::fclose(file_);
}

void JsonlAnalytics::SendAttributionEvent(const std::string& name, const AnalyticsParams& params)
{
    AnalyticsEvent event{AnalyticsKind::Attribution, name, {}};
    // Each text becomes the string alternative of AnalyticsValue, so both channels share one
    // format.
    for (const auto& [key, text] : params) event.params.emplace(key, text);
    Append(event);
}

void JsonlAnalytics::SendEngineEvent(const std::string& name, const AnalyticsValues& values)
{
    Append(AnalyticsEvent{AnalyticsKind::Engine, name, values});
}

void JsonlAnalytics::Append(const AnalyticsEvent& event)
{
    if (!file_)
        return;
    const std::string line = ToLine(event) + "\n";
    // Flushing per event moves the line out of the stdio buffer, so a later crash of the game does
    // not lose it. A short write skips the flush and is logged.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
        engine::Log::Error("Analytics: could not write event " + event.name + " to " + path_);
}

std::string JsonlAnalytics::ToLine(const AnalyticsEvent& event)
{
    // Ordered: the parameters stay in the order the game sent them.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) params[key] = ToJson(value);
    const nlohmann::ordered_json line = {{"kind", KindName(event.kind)},
                                         {"name", event.name},
                                         {"params", params},
                                         {"time", UtcNow()}};
    // Names and values come from game data: replace bad UTF-8 rather than throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// TicksPerSecond / 1000 is the ticks in one millisecond, so a fraction of half a second prints as
// 500. Anything finer is cut off, not rounded.
std::string JsonlAnalytics::UtcNow()
{
    const CivilTime now = CivilTime::FromTicks(DeviceClock::UtcNow());
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.year, now.month,
                  now.day, now.hour, now.minute, now.second,
                  static_cast<int>(now.fraction / (TicksPerSecond / 1000)));
    return text;
}

}  // namespace platform
