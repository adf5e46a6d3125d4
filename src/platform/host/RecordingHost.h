#pragma once
// The host of headless runs and tests: nothing leaves the process; every
// link that would have opened and every share is kept in order.
#include <string>
#include <vector>

#include "platform/host/IHostClient.h"

namespace platform
{

class RecordingHost : public IHostClient
{
public:
    void OpenUrl(const std::string& url) override;
    bool IsAppInstalled(const std::string& package, bool& installed, std::string& error) override;
    bool Share(const ShareRequest& request) override;
    std::string StoreIdentifier() const override;
    CivilTime LocalNow() const override;

    std::vector<std::string> openedUrls;
    std::vector<ShareRequest> shares;
    // What the app query answers; a non-empty error makes it fail.
    bool socialAppInstalled = false;
    std::string queryError;
};

}  // namespace platform
