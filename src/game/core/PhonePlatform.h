#pragma once
// Whether this build runs on a phone: the touch controller and the screen's
// own density there, the mouse and a fixed density everywhere else.
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace game
{

constexpr bool IsPhonePlatform()
{
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

}  // namespace game
