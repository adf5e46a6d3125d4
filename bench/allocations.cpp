// Heap allocations of play. The autoplay bot plays warm-up runs, then the
// counted runs; the program prints the allocations of the frames in play
// (frames that begin and end in the Running state), per frame and per
// landing, and those of the counted runs' other frames (run start and end,
// the menu between runs). Every frame is drawn, as on a screen, unless
// --draw 0. Headless drawing is SDL's software renderer, which makes
// scratch surfaces for scaled and flipped copies; a window's accelerated
// renderer queues its calls in storage it keeps.
//
//   bench_allocations [--seed S] [--warmup-runs K] [--runs K] [--landings N]
//                     [--width W] [--stacks N] [--draw 0|1]
//
// --stacks N also prints the N call stacks that allocated most often in the
// counted runs, in play or not (symbols through addr2line, when installed).
//
// Two counts: the C++ allocations (operator new) and, where the C library is
// glibc and no sanitizer owns malloc, every malloc, calloc and realloc of the
// process: what SDL, SDL_ttf and SQLite allocate besides the game's own.
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/AllocationCounter.h"
#include "BenchDataDir.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplaySession.h"

namespace
{

// ---- every malloc of the process --------------------------------------------

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAILHOP_ASAN 1
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(TAILHOP_ASAN)
#define TAILHOP_COUNT_MALLOC 1
#endif

long gMallocs = 0;                      // every thread's
thread_local bool tMainThread = false;  // stacks are kept for the game's thread only

void RecordStack(std::size_t size);

}  // namespace

#ifdef TAILHOP_COUNT_MALLOC
// The executable's definitions win over the C library's for every module;
// glibc still exports its own under these names.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

extern "C" void* malloc(std::size_t size)
{
    __atomic_add_fetch(&gMallocs, 1, __ATOMIC_RELAXED);
    RecordStack(size);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size)
{
    __atomic_add_fetch(&gMallocs, 1, __ATOMIC_RELAXED);
    RecordStack(n * size);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size)
{
    __atomic_add_fetch(&gMallocs, 1, __ATOMIC_RELAXED);
    RecordStack(size);
    return __libc_realloc(p, size);
}
#endif

namespace
{

// ---- call stacks, kept without allocating ---------------------------------

constexpr int kDepth = 28;
constexpr std::size_t kSlots = 8192;

struct Stack
{
    std::uint64_t hash = 0;
    int depth = 0;
    void* frames[kDepth] = {};
    long count = 0;
    long long bytes = 0;
};

Stack gStacks[kSlots];
bool gRecording = false;
bool gInHook = false;
long gDropped = 0;

void RecordStack(std::size_t size)
{
    if (!gRecording || gInHook || !tMainThread)
        return;
    gInHook = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    std::size_t slot = hash % kSlots;
    for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots)
    {
        Stack& s = gStacks[slot];
        if (s.count == 0)
        {
            s.hash = hash;
            s.depth = depth;
            std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
        }
        else if (s.hash != hash)
            continue;
        ++s.count;
        s.bytes += static_cast<long long>(size);
        gInHook = false;
        return;
    }
    ++gDropped;
    gInHook = false;
}

// "function at file:line" for each address, by one addr2line call per module.
std::map<void*, std::string> Symbolise(const std::vector<void*>& addresses)
{
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byModule;
    for (void* a : addresses)
    {
        Dl_info info{};
        if (dladdr(a, &info) == 0 || !info.dli_fname)
            continue;
        // Return addresses: the call is the byte before.
        const auto offset = reinterpret_cast<std::uintptr_t>(a) -
                            reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        byModule[info.dli_fname].push_back({a, offset});
    }
    std::map<void*, std::string> names;
    for (const auto& [module, entries] : byModule)
    {
        std::string command = "addr2line -f -C -e '" + module + "'";
        for (const auto& e : entries)
        {
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%llx", static_cast<unsigned long long>(e.second));
            command += hex;
        }
        command += " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            continue;
        char function[4096];
        char where[4096];
        for (const auto& e : entries)
        {
            if (!std::fgets(function, sizeof function, pipe) ||
                !std::fgets(where, sizeof where, pipe))
                break;
            function[std::strcspn(function, "\n")] = 0;
            where[std::strcspn(where, "\n")] = 0;
            std::string w = where;
            const std::size_t src = w.rfind("/src/");
            if (src != std::string::npos)
                w = w.substr(src + 1);
            else if (w.find('/') != std::string::npos)
                w = w.substr(w.rfind('/') + 1);
            names[e.first] = std::string(function).substr(0, 110) + "  " + w;
        }
        pclose(pipe);
    }
    return names;
}

void PrintStacks(int top)
{
    std::vector<const Stack*> used;
    for (const Stack& s : gStacks)
        if (s.count > 0)
            used.push_back(&s);
    std::sort(used.begin(), used.end(),
              [](const Stack* a, const Stack* b) { return a->count > b->count; });
    if (static_cast<int>(used.size()) > top)
        used.resize(static_cast<std::size_t>(top));
    std::vector<void*> addresses;
    for (const Stack* s : used) addresses.insert(addresses.end(), s->frames, s->frames + s->depth);
    const std::map<void*, std::string> names = Symbolise(addresses);
    for (const Stack* s : used)
    {
        std::printf("\n%ld allocations, %lld bytes:\n", s->count, s->bytes);
        // The first frames are this program's hook and malloc or the counting
        // allocator.
        for (int i = 2; i < s->depth; ++i)
        {
            const auto n = names.find(s->frames[i]);
            std::printf("    %s\n", n != names.end() ? n->second.c_str() : "?");
        }
    }
    if (gDropped > 0)
        std::printf("\n(%ld allocations past the stack table)\n", gDropped);
}

// ---- play ------------------------------------------------------------------

struct Options
{
    std::uint64_t seed = 3;
    int warmupRuns = 1;
    int runs = 3;
    int landings = 10;
    int width = 720;
    int stacks = 0;
    bool draw = true;
};

bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return false;
        const long long value = std::atoll(argv[++i]);
        if (flag == "--seed")
            o.seed = static_cast<std::uint64_t>(value);
        else if (flag == "--warmup-runs")
            o.warmupRuns = static_cast<int>(value);
        else if (flag == "--runs")
            o.runs = static_cast<int>(value);
        else if (flag == "--landings")
            o.landings = static_cast<int>(value);
        else if (flag == "--width")
            o.width = static_cast<int>(value);
        else if (flag == "--stacks")
            o.stacks = static_cast<int>(value);
        else if (flag == "--draw")
            o.draw = value != 0;
        else
            return false;
    }
    return true;
}

struct Counts
{
    long frames = 0;
    long allocations = 0;
    long long bytes = 0;
    long mallocs = 0;
};

bool Running()
{
    return game::GameManager::State() == game::GameState::Running;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArgs(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: bench_allocations [--seed S] [--warmup-runs K] [--runs K] "
                     "[--landings N] [--width W] [--stacks N] [--draw 0|1]\n");
        return 2;
    }
    // Declared before the harness: the folder goes only once the game has.
    const bench::BenchDataDir dir("allocations");
    if (dir.path().empty())
    {
        std::fprintf(stderr, "no data folder could be made\n");
        return 1;
    }
    game::HarnessOptions harnessOptions;
    harnessOptions.dataDir = dir.path();
    harnessOptions.seed = options.seed;
    harnessOptions.drawEveryFrame = options.draw;
    game::Harness harness(harnessOptions);
    if (!harness.ok())
    {
        std::fprintf(stderr, "the harness did not start\n");
        return 1;
    }
    engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
    engine::Application::Instance().display()->Resize(options.width, options.width * 16 / 9);
    engine::SceneManager::LoadScene("GameScene");
    harness.Step(120);
    {
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before anything is counted
    }

    bool counting = false;
    Counts play;
    Counts other;
    game::AutoplayBot::Finger finger = game::AutoplayBot::FingerOf(harness);
    finger.step = [&](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const bool runningBefore = Running();
            gRecording = counting && options.stacks > 0;
            const long before = testsupport::allocations;
            const long long bytesBefore = testsupport::allocatedBytes;
            const long mallocsBefore = __atomic_load_n(&gMallocs, __ATOMIC_RELAXED);
            harness.Step(1);
            gRecording = false;
            if (!counting)
                continue;
            Counts& c = runningBefore && Running() ? play : other;
            ++c.frames;
            c.allocations += testsupport::allocations - before;
            c.bytes += testsupport::allocatedBytes - bytesBefore;
            c.mallocs += __atomic_load_n(&gMallocs, __ATOMIC_RELAXED) - mallocsBefore;
        }
    };
    finger.runUntil = [&](const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) finger.step(1);
        return done();
    };
    const auto press = [&harness](const std::string& name) { return harness.Tap(name); };
    tMainThread = true;
#ifndef TAILHOP_COUNT_MALLOC
    testsupport::onAllocation = RecordStack;  // else malloc records every one
#endif

    game::AutoplayOptions warmup;
    warmup.runs = options.warmupRuns;
    warmup.landingsPerRun = options.landings;
    warmup.seed = options.seed;
    game::AutoplaySession(finger, press, warmup).Play();

    counting = true;
    game::AutoplayOptions counted = warmup;
    counted.runs = options.runs;
    counted.skipTutorial = false;
    const game::AutoplaySummary summary = game::AutoplaySession(finger, press, counted).Play();
    counting = false;
    testsupport::onAllocation = nullptr;

    std::printf("seed %llu, %d warm-up run(s), then %s\n",
                static_cast<unsigned long long>(options.seed), options.warmupRuns,
                summary.ToJson().c_str());
    std::printf(
        "in play:    %ld frames, %ld allocations (%lld bytes): %.3f per frame, %.2f "
        "per landing\n",
        play.frames, play.allocations, play.bytes,
        play.frames ? static_cast<double>(play.allocations) / play.frames : 0.0,
        summary.landings ? static_cast<double>(play.allocations) / summary.landings : 0.0);
    std::printf(
        "run starts, ends and menu: %ld frames, %ld allocations (%lld bytes), %.1f per "
        "run\n",
        other.frames, other.allocations, other.bytes,
        summary.runs ? static_cast<double>(other.allocations) / summary.runs : 0.0);
#ifdef TAILHOP_COUNT_MALLOC
    std::printf(
        "every malloc, C libraries included: in play %ld (%.3f per frame), run starts, "
        "ends and menu %ld\n",
        play.mallocs, play.frames ? static_cast<double>(play.mallocs) / play.frames : 0.0,
        other.mallocs);
#endif
    if (options.stacks > 0)
        PrintStacks(options.stacks);
    return 0;
}
