/*
 * Declares the flags the program accepts and turns the parsed ones into the engine's AppConfig.
 * GameCommandLine builds the table and ToAppConfig reads values back by the same name strings, so
 * renaming a flag means changing both. Flags that ToAppConfig does not copy, such as autoplay or
 * script, have to be read from the CommandLine itself.
 */
#include "game/GameCommandLine.h"

namespace game
{

engine::CommandLine GameCommandLine()
{
    using engine::FlagKind;
    // Each entry gives the name, the kind, the placeholder for the value, the help text and, for
    // numbers, the lowest and highest value. A switch takes no value, so its placeholder is empty.
    return engine::CommandLine({
        {"help", FlagKind::Switch, "", "list the flags"},
        {"headless", FlagKind::Switch, "", "no window, no audio device, fixed 1/60 s frames"},
        {"frames", FlagKind::Int, "N", "stop after N frames", 0, 1e9},
        {"seed", FlagKind::Int, "S", "seed the random numbers", 0, 9.2e18},
        {"data-dir", FlagKind::String, "DIR", "keep saved data, log and analytics in DIR"},
        {"screenshot", FlagKind::String, "FILE", "write a PNG of the last frame"},
        {"audio-out", FlagKind::String, "FILE", "write everything mixed to a WAV file"},
        {"lang", FlagKind::String, "CODE",
         "language of the texts (en, de, fr, es, it, pt-br, nl, pl, tr)"},
        {"export-sounds", FlagKind::String, "DIR",
         "write every sound as a WAV file into DIR and exit"},
        {"contact-sheet", FlagKind::String, "FILE",
         "write one PNG with every sprite and its name, and exit"},
        {"ads", FlagKind::String, "MODE",
         "what the local video ads report: fill (default), nofill or flaky"},
        {"games-service", FlagKind::String, "MODE",
         "whether the local games service signs in: online (default), offline or flaky"},
        {"autoplay", FlagKind::Switch, "",
         "the bot plays and a JSON summary is printed (in a window: in real time)"},
        {"runs", FlagKind::Int, "K", "runs the bot plays (default 1)", 1, 100000},
        {"landings-per-run", FlagKind::Int, "N",
         "after N landings the bot lets the pole collapse (default 10)", 0, 1000000},
        {"bot-skill", FlagKind::Float, "S", "the bot's aim, 0 (noisy) to 1 (best, default)", 0, 1},
        {"script", FlagKind::String, "FILE",
         "run the play script FILE (exit 3 on a failing line; in a window: in real time)"},
        {"dump-state", FlagKind::String, "FILE", "write the game state as JSON to FILE at the end"},
        {"max-fps", FlagKind::Int, "N", "cap a window's frames per second, vsync off (0: no cap)",
         0, 1000},
        {"quit-when-menu-ready", FlagKind::Switch, "",
         "quit as soon as the first screen is shown and takes taps (start-up measures)"},
        {"state-file", FlagKind::String, "FILE",
         "with a window: keep FILE up to date with the game state, a path=value line each"},
        {"dump-draws", FlagKind::String, "FILE",
         "with a window: write every frame's draw calls to FILE (for bench/peers/love-replay)"},
        {"replay", FlagKind::String, "FILE",
         "play the recorded run FILE back, then print its JSON summary (exit 4: refused)"},
        {"clock-offset", FlagKind::Float, "SECONDS",
         "move the device clock by SECONDS (negative sets it back)", -1e11, 1e11},
    });
}

engine::AppConfig ToAppConfig(const engine::CommandLine& flags)
{
    engine::AppConfig c;
    c.headless = flags.Has("headless");
    // -1 stands for a flag that was not given, which keeps it apart from a given 0. The table's
    // upper limit of 1e9 fits a 32-bit int, so a value in range survives the cast.
    c.frames = static_cast<int>(flags.GetInt("frames", -1));
    // Kept beside the seed because the seed alone cannot tell "--seed 0" from no flag: both give
    // 0.
    c.seedGiven = flags.Has("seed");
    c.seed = static_cast<std::uint64_t>(flags.GetInt("seed", 0));
    c.dataDir = flags.GetString("data-dir");
    c.screenshot = flags.GetString("screenshot");
    c.audioOut = flags.GetString("audio-out");
    c.language = flags.GetString("lang");
    // Here too -1 means not given. It lies outside the flag's range of 0 to 1000, and 0 already
    // has a meaning of its own, no cap.
    c.maxFps = static_cast<int>(flags.GetInt("max-fps", -1));
    c.dumpDraws = flags.GetString("dump-draws");
    return c;
}

}  // namespace game
