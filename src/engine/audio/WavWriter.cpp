/*
 * Turns interleaved float samples into 16-bit PCM behind a 44-byte RIFF header whose size fields
 * depend on how much data follows. Open writes that header with a data size of 0, Write appends
 * samples and counts frames, and Flush goes back to rewrite the header from the count. Close,
 * which the destructor also calls, ends with a Flush.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
void Put32(std::FILE* f, std::uint32_t v)
{
    // Split by shifts, so the file is little-endian on any host: 44100 (0xAC44) goes out as 44 AC
    // 00 00.
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, std::uint16_t v)
{
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

constexpr int kScratchFrames = 4096;
}  // namespace

WavWriter::~WavWriter()
{
    Close();
}

void WavWriter::WriteHeader(std::FILE* f, int rate, int channels, int bits, bool isFloat,
                            std::uint32_t dataBytes)
{
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of the data
    // chunk's head, then the samples.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, isFloat ? 3 : 1);
    Put16(f, static_cast<std::uint16_t>(channels));
    Put32(f, static_cast<std::uint32_t>(rate));
    Put32(f, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(f, static_cast<std::uint16_t>(blockAlign));
    Put16(f, static_cast<std::uint16_t>(bits));
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
}

bool WavWriter::Open(const std::string& path, int rate, int channels)
{
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return false;
    rate_ = rate;
    channels_ = channels;
    frames_ = 0;
    scratch_.assign(static_cast<std::size_t>(kScratchFrames * channels), 0);
    WriteHeader(file_, rate_, channels_, 16, false, 0);
    std::fflush(file_);
    return true;
}

void WavWriter::Write(const float* interleaved, int frames)
{
    if (!file_)
        return;
    while (frames > 0)
    {
        const int n = std::min(frames, kScratchFrames);
        const int count = n * channels_;
        for (int i = 0; i < count; ++i)
        {
            // Clamping first keeps the product inside 16 bits: 1.5 becomes 1.0 and then 32767, and
            // the lowest value written is -32767.
            float s = std::clamp(interleaved[i], -1.0f, 1.0f);
            scratch_[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(std::lround(s * 32767.0f));
        }
        std::fwrite(scratch_.data(), sizeof(std::int16_t), static_cast<std::size_t>(count), file_);
        frames_ += n;
        frames -= n;
        interleaved += count;
    }
}

void WavWriter::Flush()
{
    if (!file_)
        return;
    const long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader(file_, rate_, channels_, 16, false,
                static_cast<std::uint32_t>(frames_ * channels_ * 2));
    // The next Write goes to the stream's position, so without this it would overwrite the first
    // samples.
    std::fseek(file_, end, SEEK_SET);
    std::fflush(file_);
}

void WavWriter::Close()
{
    if (!file_)
        return;
    Flush();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
