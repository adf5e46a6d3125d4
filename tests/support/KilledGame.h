#pragma once
// The game's executable killed at a chosen point of a play script, as a
// phone kills an app: no goodbye, only what was saved remains.
//
// The script marks the point with a state dump and then holds the process:
// its last line dumps into a named pipe that nobody reads, so the process
// waits there, between two frames, spending no time. The game is killed
// once the marking dump is whole (it parses), whatever the machine's speed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace testsupport
{

// The JSON document in `path`, or a discarded value while it is missing or
// still being written.
inline nlohmann::json ReadWholeJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(in, nullptr, false);
}

struct KilledGame
{
    bool killed = false;   // false: it ended by itself, or never started
    nlohmann::json state;  // the marking dump
};

// Runs the headless game with `args` (after --headless) and the play script
// `scriptBody` + "dump MARK" + "dump HOLD", in `dir`; kills it once MARK is
// whole.
inline KilledGame RunScriptAndKill(const std::filesystem::path& dir,
                                   const std::vector<std::string>& args,
                                   const std::string& scriptBody)
{
    KilledGame result;
    const std::filesystem::path mark = dir / "killed-at.json", hold = dir / "hold";
    const std::filesystem::path script = dir / "killed-script.txt";
    std::filesystem::remove(mark);
    std::filesystem::remove(hold);
    if (mkfifo(hold.c_str(), 0600) != 0)
        return result;
    std::ofstream(script) << scriptBody << "\ndump " << mark.string() << "\ndump " << hold.string()
                          << "\n";
    std::vector<std::string> all{TAILHOP_BINARY, "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", script.string()});
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, TAILHOP_BINARY, nullptr, nullptr, argv.data(), environ) != 0)
        return result;
    // The bound only ends a test whose game never gets there.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    int status = 0;
    while (std::chrono::steady_clock::now() < giveUp)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return result;  // ended by itself: a script line failed
        result.state = ReadWholeJson(mark);
        if (!result.state.is_discarded())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

}  // namespace testsupport
