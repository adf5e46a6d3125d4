#pragma once
// Analytics kept on the device: each event is appended to analytics.jsonl in
// the data directory as one JSON object per line, flushed at once:
//   {"kind":"attribution"|"engine","name":...,"params":{...},"time":"2026-12-23T15:01:02.345Z"}
// Attribution params are strings; engine params keep their JSON type
// (number, bool, string). A float that is not finite is written as null.
#include <cstdio>
#include <string>

#include "platform/IAnalytics.h"

namespace platform
{

class JsonlAnalytics : public IAnalytics
{
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Opens (appends to) `dataDir`/analytics.jsonl. When it cannot be opened
    // the events are dropped with one log line: analytics never stop the game.
    explicit JsonlAnalytics(const std::string& dataDir);
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    void SendAttributionEvent(const std::string& name, const AnalyticsParams& params = {}) override;
    void SendEngineEvent(const std::string& name, const AnalyticsValues& values = {}) override;

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    // The line written for `event` at the current time, without the newline.
    static std::string ToLine(const AnalyticsEvent& event);
    // Now as UTC ISO 8601 with milliseconds, e.g. "2026-12-23T15:01:02.345Z".
    static std::string UtcNow();

private:
    void Append(const AnalyticsEvent& event);

    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace platform
