#pragma once
// In a browser the data directory lives in memory, mounted over IndexedDB
// (web/pre.js mounts it and loads the saved copy before the game starts).
// Within a few frames of a change to a file there or in a folder of it (a
// committed save, an analytics line, a recording's chunk), the copy in
// IndexedDB is brought up to date, so closing the tab loses nothing that was
// written. The page also syncs when hidden and when closed.
// On other platforms these calls do nothing.
#include <string>

namespace engine
{

class BrowserStorage
{
public:
    // Where the browser build keeps its data (the IndexedDB mount point).
    static constexpr const char* kMountPoint = "/data";

    // Called once a frame: syncs when a file under the mount point changed,
    // looked at every kFramesBetweenLooks frames (about 0.13 s at 60 fps).
    static constexpr int kFramesBetweenLooks = 8;
    static void AfterFrame();
    // The newest change time (ms) and total size of the files in `dir`;
    // a change in either means something was written.
    struct Stamp
    {
        long long newestMs = 0;
        long long bytes = 0;
        int files = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::string& dir);
};

}  // namespace engine
