/*
 * Requests are appended to public lists and answered from public fields, while the store
 * identifier and local time come from StoreIdentity and DeviceClock.
 */
#include "platform/host/RecordingHost.h"

#include "platform/clock/DeviceClock.h"
#include "platform/host/StoreIdentity.h"

namespace platform
{

void RecordingHost::OpenUrl(const std::string& url)
{
    openedUrls.push_back(url);
}

bool RecordingHost::IsAppInstalled(const std::string&, bool& installed, std::string& error)
{
    // On failure `installed` keeps the caller's value; on success `error` does.
    if (!queryError.empty())
    {
        error = queryError;
        return false;
    }
    installed = socialAppInstalled;
    return true;
}

bool RecordingHost::Share(const ShareRequest& request)
{
    shares.push_back(request);
    return false;
}

bool RecordingHost::CopyText(const std::string& text)
{
    // Kept before the answer, so a refused copy is listed too.
    copiedTexts.push_back(text);
    return clipboardWorks;
}

std::string RecordingHost::StoreIdentifier() const
{
    return StoreIdentity::AppId;
}

CivilTime RecordingHost::LocalNow() const
{
    return DeviceClock::LocalNow();
}

}  // namespace platform
