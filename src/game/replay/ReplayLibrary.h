#pragma once
// The recordings kept in the data folder's `replays/`: one file a launch,
// named by its start time (run-20270104T181500Z-001.thr), the newest ten
// kept and, past them, the one holding the best run.
#include <string>
#include <vector>

namespace game
{

class ReplayLibrary
{
public:
    static constexpr const char* kFolder = "replays";
    static constexpr int kKeepNewest = 10;

    // `dataDir`/replays, made (0700) when missing; empty when it cannot be.
    static std::string Folder(const std::string& dataDir);
    // The same path, made or not.
    static std::string FolderPath(const std::string& dataDir) { return dataDir + "/" + kFolder; }
    // A new file's path in `folder`, named after the current UTC time.
    static std::string NewPath(const std::string& folder);
    // The recordings in `folder`, oldest first.
    static std::vector<std::string> List(const std::string& folder);
    // Drops all but the newest `keepNewest` and the best one.
    static void Prune(const std::string& folder, int keepNewest = kKeepNewest);
    // The recording with the highest finished run (the newest of equals);
    // empty when none holds a finished run.
    static std::string Best(const std::string& folder);
};

}  // namespace game
