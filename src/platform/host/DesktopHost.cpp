/*
 * Each call is recorded by the base class first, then passed to SDL, whose failures are logged.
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

bool DesktopHost::CopyText(const std::string& text)
{
    // The base's result is dropped: SDL alone decides the answer, so `clipboardWorks` changes
    // nothing here.
    RecordingHost::CopyText(text);
    if (SDL_SetClipboardText(text.c_str()) == 0)
        return true;
    engine::Log::Warning(std::string("Host: could not copy to the clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace platform
