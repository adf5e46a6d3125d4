/*
 * Checks how the cache directory is chosen from the environment, with HOME fixed for the whole
 * test and XDG_CACHE_HOME replaced for each case. An unset, empty or relative XDG value has to
 * fall back to .cache under HOME.
 */
#include "engine/prefs/CacheDirectory.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace
{
using testsupport::ScopedEnv;

TEST(CacheDirectoryTest, ResolvesXdgThenHome)
{
    const ScopedEnv home("HOME", "/home/player");
    struct Case
    {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg-cache", "/xdg-cache/tailhop"},
        {nullptr, "/home/player/.cache/tailhop"},
        {"", "/home/player/.cache/tailhop"},
        {"relative/cache", "/home/player/.cache/tailhop"},  // XDG wants absolute
    };
    for (const Case& c : cases)
    {
        const ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
        EXPECT_EQ(engine::CacheDirectory::Resolve(), c.expected)
            << "XDG " << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
