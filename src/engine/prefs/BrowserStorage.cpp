#include "engine/prefs/BrowserStorage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine
{

namespace
{
// The files of `dir` and, with `descend`, of its folders one level down
// (the recordings in replays/). Fixed buffers: this runs every frame and
// must not allocate.
void AddFiles(const char* dir, BrowserStorage::Stamp& stamp, bool descend)
{
    DIR* d = opendir(dir);
    if (!d)
        return;
    while (const dirent* entry = readdir(d))
    {
        if (entry->d_name[0] == '.')
            continue;
        struct stat st
        {
        };
        char path[512];
        if (std::snprintf(path, sizeof path, "%s/%s", dir, entry->d_name) >=
                static_cast<int>(sizeof path) ||
            ::stat(path, &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode) && descend)
            AddFiles(path, stamp, false);
        if (!S_ISREG(st.st_mode))
            continue;
        const long long ms =
            static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        stamp.newestMs = std::max(stamp.newestMs, ms);
        stamp.bytes += st.st_size;
        ++stamp.files;
    }
    closedir(d);
}
}  // namespace

BrowserStorage::Stamp BrowserStorage::StampOf(const std::string& dir)
{
    Stamp stamp;
    AddFiles(dir.c_str(), stamp, true);
    return stamp;
}

void BrowserStorage::AfterFrame()
{
#if defined(__EMSCRIPTEN__)
    // Each look lists and stats the directory through the browser's file
    // system, a tenth of a frame's work on a phone: one frame in
    // kFramesBetweenLooks looks. The page syncs when hidden or closed too.
    static int frames = 0;
    if (++frames < kFramesBetweenLooks)
        return;
    frames = 0;
    static Stamp synced = StampOf(kMountPoint);
    const Stamp now = StampOf(kMountPoint);
    if (now == synced)
        return;
    synced = now;
    // pre.js coalesces: a sync asked for while one runs is run after it.
    EM_ASM({
        if (Module.tailhopSync)
            Module.tailhopSync();
    });
#endif
}

}  // namespace engine
