#pragma once
// The phone's own services the game asks for: opening a link, whether an app
// is installed, the share sheet, the clipboard, the app's store identifier and the local
// date and time.
#include <string>

#include "platform/clock/CivilTime.h"

namespace platform
{

struct ShareRequest
{
    std::string subject;
    std::string title;
    std::string text;
};

class IHostClient
{
public:
    virtual ~IHostClient() = default;

    // Hands the link to the system; whether it opened is not learnt.
    virtual void OpenUrl(const std::string& url) = 0;
    // False with `error` set when the host could not be asked.
    virtual bool IsAppInstalled(const std::string& package, bool& installed,
                                std::string& error) = 0;
    // True when the host showed its own sheet; false leaves it to the game.
    virtual bool Share(const ShareRequest& request) = 0;
    // Puts the text on the clipboard; false when there is none to take it.
    virtual bool CopyText(const std::string& text) = 0;
    virtual std::string StoreIdentifier() const = 0;
    // Through the device clock, so tests and scripts can move it.
    virtual CivilTime LocalNow() const = 0;
};

}  // namespace platform
