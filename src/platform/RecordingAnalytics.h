#pragma once
// The analytics fake for tests: keeps every event in order.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/IAnalytics.h"

namespace platform
{

class RecordingAnalytics : public IAnalytics
{
public:
    void SendAttributionEvent(const std::string& name, const AnalyticsParams& params = {}) override;
    void SendEngineEvent(const std::string& name, const AnalyticsValues& values = {}) override;

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    // The first event of that name, or nullptr.
    const AnalyticsEvent* Find(const std::string& name) const;
    // The last event of that name, or nullptr.
    const AnalyticsEvent* FindLast(const std::string& name) const;
    std::vector<const AnalyticsEvent*> FindAll(const std::string& name) const;
    std::size_t Count(const std::string& name) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
