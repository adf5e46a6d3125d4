/*
 * Keeps the link in `openedUrls` before asking SDL, so one that fails to open is still recorded.
 */
#include "platform/host/DesktopHost.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform
{

void DesktopHost::OpenUrl(const std::string& url)
{
    RecordingHost::OpenUrl(url);
    if (SDL_OpenURL(url.c_str()) != 0)
        engine::Log::Warning("Host: could not open " + url + ": " + SDL_GetError());
}

}  // namespace platform
