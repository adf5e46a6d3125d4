// The name of the platform this build runs on, as the outside clients report it.
namespace platform
{
const char* PlatformName()
{
#if defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__ANDROID__)
    return "Android";
#else
    return "Linux";
#endif
}
}  // namespace platform
