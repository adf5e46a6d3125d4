#include "platform/JsonlAnalytics.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform
{
namespace
{
// The double with the shortest decimal form that reads back as `value`, so
// 0.1f is written as 0.1 and not as 0.10000000149011612.
double ShortestDouble(float value)
{
    char text[32];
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
    if (const auto* f = std::get_if<float>(&value))
        return std::isfinite(*f) ? nlohmann::json(ShortestDouble(*f)) : nlohmann::json(nullptr);
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}
}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::string& dataDir) : path_(dataDir + "/" + kFileName)
{
    file_ = std::fopen(path_.c_str(), "a");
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

std::string JsonlAnalytics::UtcNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace platform
