#pragma once
// What a fuzz body asserts: a failed check prints where and aborts, so
// libFuzzer keeps the input and the replay test fails on it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::fuzz::Fail(#condition, __FILE__, __LINE__))

namespace fuzz
{

[[noreturn]] inline void Fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

inline std::string AsText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A private scratch directory for bodies that need files, in memory when the
// system has a RAM file system.
std::string ScratchDirectory();

int ScriptSyntaxOneInput(const std::uint8_t* data, std::size_t size);
int PrefsFileOneInput(const std::uint8_t* data, std::size_t size);
int PrefsRowsOneInput(const std::uint8_t* data, std::size_t size);
int LocalizationOneInput(const std::uint8_t* data, std::size_t size);
int DateTimeTextOneInput(const std::uint8_t* data, std::size_t size);
int ReplayFileOneInput(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
