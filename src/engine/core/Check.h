#pragma once
// Loud checks for what must hold (a wired link, an index in range), instead
// of a silent `if (x)` that lets a broken scene play on unseen.
//
//   if (!ENGINE_CHECK(cat_)) return;   // yields whether it held
//
// A failed check goes to the check handler with the expression, file and
// line. The default handler stops the process in a debug build (NDEBUG not
// set) and logs one error line in a release build, so a shipped game goes on
// after it; test executables install CheckHandlers::Abort, so a test build
// stops at the first failed check wherever the code was compiled. A guard
// stays a plain `if` only where the thing is optional by design, with a word
// saying why.
namespace engine
{

using CheckHandler = void (*)(const char* expression, const char* file, int line);

class CheckHandlers
{
public:
    // Logs "file:line: check failed: expression" as an error and returns.
    static void LogOnly(const char* expression, const char* file, int line);
    // Writes the same line to stderr and aborts.
    static void Abort(const char* expression, const char* file, int line);

    // The handler failed checks go to; null restores the default.
    static void Set(CheckHandler handler);
    static CheckHandler Current();

    // Called by ENGINE_CHECK when its expression is false; returns false.
    static bool Fail(const char* expression, const char* file, int line);
};

}  // namespace engine

#define ENGINE_CHECK(expr) \
    (static_cast<bool>(expr) ? true : ::engine::CheckHandlers::Fail(#expr, __FILE__, __LINE__))
