/*
 * Keeps the folder of recordings: makes it, names new files, lists them, finds the best run and
 * deletes old ones. Nothing is held in memory between calls, so List reads the folder afresh for
 * each caller, and a file's age is taken from its name alone. Best loads the recordings List
 * finds, and Prune uses both to decide what may go.
 */
#include "game/replay/ReplayLibrary.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "game/replay/ReplayFile.h"

namespace game
{

namespace
{
bool IsRecordingName(const std::string& name)
{
    const std::string ext = ReplayFile::kExtension;
    // At least one character must stand between prefix and extension. The size test comes first,
    // so the subtraction below cannot wrap on a short name.
    return name.size() > ext.size() + 4 && name.compare(0, 4, "run-") == 0 &&
           name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

int BestScoreOf(const std::string& path)
{
    Recording recording;
    std::string why;
    // A file that does not load scores -1, which Best's test for a score above zero passes over.
    if (ReplayFile::Load(path, recording, why) != ReplayFile::Status::Ok)
        return -1;
    return recording.bestScore;
}
}  // namespace

std::string ReplayLibrary::Folder(const std::string& dataDir)
{
    const std::string folder = dataDir + "/" + kFolder;
    struct stat info
    {
    };
    // lstat looks at the entry itself, so a symbolic link of this name is refused even when it
    // leads to a folder.
    if (lstat(folder.c_str(), &info) == 0)
    {
        if (S_ISDIR(info.st_mode))
            return folder;
        engine::Log::Warning("Replays: " + folder + " is not a folder; runs are not recorded");
        return "";
    }
    if (mkdir(folder.c_str(), 0700) != 0)
    {
        engine::Log::Warning("Replays: cannot make " + folder + "; runs are not recorded");
        return "";
    }
    return folder;
}

std::string ReplayLibrary::NewPath(const std::string& folder)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    // The number separates recordings begun in the same second: the second one finds -001 taken
    // and gets -002.
    for (int n = 1; n < 1000; ++n)
    {
        char name[64];
        std::snprintf(name, sizeof name, "/run-%s-%03d%s", stamp, n, ReplayFile::kExtension);
        const std::string path = folder + name;
        struct stat info
        {
        };
        if (lstat(path.c_str(), &info) != 0)
            return path;
    }
    return folder + "/run-" + stamp + "-999" + ReplayFile::kExtension;
}

std::vector<std::string> ReplayLibrary::List(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
            if (IsRecordingName(entry->d_name))
                names.emplace_back(entry->d_name);
        closedir(dir);
    }
    // The names start with the time, so their order is the age.
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + "/" + name;
    return names;
}

std::string ReplayLibrary::Best(const std::string& folder)
{
    std::string best;
    int bestScore = 0;
    for (const std::string& path : List(folder))
    {
        const int score = BestScoreOf(path);
        // The list runs oldest first, so >= lets a later equal win: scores 5, 9, 9 give the third
        // file. Unloadable files and runs without points never qualify.
        if (score >= bestScore && score > 0)
        {
            bestScore = score;
            best = path;
        }
    }
    return best;
}

void ReplayLibrary::Prune(const std::string& folder, int keepNewest)
{
    const std::vector<std::string> all = List(folder);
    if (static_cast<int>(all.size()) <= keepNewest)
        return;
    // Chosen before the first removal, and only when something must go, since it loads every
    // recording. With 12 files and 10 to keep, entries 0 and 1 are up for removal; if entry 0 is
    // the best, 11 files stay.
    const std::string best = Best(folder);
    const std::size_t drop = all.size() - static_cast<std::size_t>(keepNewest);
    for (std::size_t i = 0; i < drop; ++i)
        if (all[i] != best && unlink(all[i].c_str()) != 0)
            engine::Log::Warning("Replays: cannot remove the old recording " + all[i]);
}

}  // namespace game
