#pragma once
// The desktop's host: links open in the system browser through SDL's own
// call (never a shell); no social app is installed there; the share sheet
// is the game's own panel.
#include "platform/host/RecordingHost.h"

namespace platform
{

class DesktopHost : public RecordingHost
{
public:
    void OpenUrl(const std::string& url) override;
    bool CopyText(const std::string& text) override;
};

}  // namespace platform
