/*
 * Sends each failed check to one process-wide handler, which logs it and either returns or aborts.
 * Fail, reached through the ENGINE_CHECK macro, calls whatever Installed holds; Set replaces that.
 */
#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine
{

namespace
{

CheckHandler DefaultHandler()
{
#ifdef NDEBUG
    // Chosen by how this source is compiled, not the code that holds the check.
    return &CheckHandlers::LogOnly;
#else
    return &CheckHandlers::Abort;
#endif
}

CheckHandler& Installed()
{
    // Made on first use, so a check that fails during static initialization already finds a
    // handler.
    static CheckHandler handler = DefaultHandler();
    return handler;
}

std::string Describe(const char* expression, const char* file, int line)
{
    return std::string(file) + ":" + std::to_string(line) + ": check failed: " + expression;
}

}  // namespace

void CheckHandlers::LogOnly(const char* expression, const char* file, int line)
{
    Log::Error(Describe(expression, file, line));
}

void CheckHandlers::Abort(const char* expression, const char* file, int line)
{
    const std::string text = Describe(expression, file, line);
    Log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

void CheckHandlers::Set(CheckHandler handler)
{
    Installed() = handler ? handler : DefaultHandler();
}

CheckHandler CheckHandlers::Current()
{
    return Installed();
}

bool CheckHandlers::Fail(const char* expression, const char* file, int line)
{
    Installed()(expression, file, line);
    return false;
}

}  // namespace engine
