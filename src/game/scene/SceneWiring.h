#pragma once
// The references a scene's components need, checked once at the end of each
// scene build. A builder states each link it makes with WIRING_NEED(expr); a
// link that is null is one error line, "file:line: scene wiring: expr is
// missing", and the build counts as broken (the harness reports it, so every
// scene test fails). Components then use their links without guards. The
// check yields whether the link is there, so a builder that cannot go on
// without it stops: `if (!WIRING_NEED(refs.canvas)) return;`.
#include <string>

namespace game
{

class SceneWiring
{
public:
    // Whether the link is there (a link dropped for a test is not).
    static bool Need(bool present, const char* what, const char* file, int line);
    // Closes the build (each missing link was logged as it was stated):
    // returns how many there were.
    static int Finish();
    // Missing links of the builds since the last Reset.
    static int brokenCount() { return broken_; }
    // The counts start over (a dropped link stays dropped).
    static void Reset();

    // Tests: treat the link stated as `what` as missing, to show the check
    // fails (empty: none).
    static void DropForTest(const std::string& what) { dropped_ = what; }

private:
    static inline int pending_ = 0;
    static inline int broken_ = 0;
    static inline std::string dropped_;
};

}  // namespace game

#define WIRING_NEED(expr) \
    ::game::SceneWiring::Need(static_cast<bool>(expr), #expr, __FILE__, __LINE__)
