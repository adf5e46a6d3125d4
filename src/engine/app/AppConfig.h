#pragma once
// What the command line decides about how the app runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine
{

struct AppConfig
{
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1 runs until quit
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;     // empty: the standard per-user directory
    std::string screenshot;  // PNG of the last frame
    std::string audioOut;    // WAV of everything mixed
    std::string language;    // empty: the device's preferred languages, else English
    int windowWidth = 540;   // a portrait window on desktops
    int windowHeight = 960;
    // The window's icon, a PNG in the game's data; empty: the default icon.
    std::string windowIcon = "art/1x/app_icon.png";
    int headlessWidth = 720;  // the reference screen
    int headlessHeight = 1280;
    double headlessFrameTime = 1.0 / 60.0;
    float headlessDpi = 320.0f;  // what a 720 x 1280 phone reports
    // A window's frame cap without vsync, for measuring; 0 runs uncapped,
    // -1 (the default) paces at the game's frame rate with vsync.
    int maxFps = -1;
    std::string dumpDraws;  // a window's draw calls of every frame (DrawDump)
    // A replay: the saved data is these rows, kept in memory; no file is
    // opened, so nothing the replay does can reach the player's save.
    bool prefsInMemory = false;
    std::vector<std::pair<std::string, PrefValue>> prefsRows;
};

}  // namespace engine
