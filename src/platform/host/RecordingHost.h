#pragma once
// The host of headless runs and tests: nothing leaves the process; every
// link that would have opened, every share and every copy is kept in order.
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
    bool CopyText(const std::string& text) override;
    std::string StoreIdentifier() const override;
    CivilTime LocalNow() const override;

    std::vector<std::string> openedUrls;
    std::vector<ShareRequest> shares;
    std::vector<std::string> copiedTexts;
    // Whether the clipboard takes what is copied.
    bool clipboardWorks = true;
    // What the app query answers; a non-empty error makes it fail.
    bool socialAppInstalled = false;
    std::string queryError;
};

}  // namespace platform
