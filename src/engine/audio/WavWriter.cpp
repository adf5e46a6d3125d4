/*
 * Converts float frames to 16-bit samples and appends them to a file whose header is corrected as
 * the sound grows. Open writes a header claiming no data, Write appends in blocks, and Flush goes
 * back to put the true length in. The first error is kept in error_, and from then on Write and
 * Flush do nothing until Open clears it. Fail then cuts frames_ and the header down to what
 * reached the file.
 */
#include "engine/audio/WavWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine
{
namespace
{
void Put32(unsigned char* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

void Put16(unsigned char* at, std::uint16_t v)
{
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}

constexpr int kScratchFrames = 4096;
constexpr std::int64_t kHeaderBytes = 44;
}  // namespace

WavWriter::~WavWriter()
{
    Close();
}

WavWriter::Header WavWriter::MakeHeader(int rate, int channels, int bits, bool isFloat,
                                        std::uint32_t dataBytes)
{
    // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4, so 48000 Hz needs 192000 bytes a
    // second.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    Header h{};
    std::memcpy(&h[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    Put32(&h[4], 36 + dataBytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    Put32(&h[16], 16);
    Put16(&h[20], isFloat ? 3 : 1);
    Put16(&h[22], static_cast<std::uint16_t>(channels));
    Put32(&h[24], static_cast<std::uint32_t>(rate));
    Put32(&h[28], static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(&h[32], static_cast<std::uint16_t>(blockAlign));
    Put16(&h[34], static_cast<std::uint16_t>(bits));
    std::memcpy(&h[36], "data", 4);
    Put32(&h[40], dataBytes);
    return h;
}

void WavWriter::WriteHeader(std::FILE* f, int rate, int channels, int bits, bool isFloat,
                            std::uint32_t dataBytes)
{
    const Header h = MakeHeader(rate, channels, bits, isFloat, dataBytes);
    std::fwrite(h.data(), 1, h.size(), f);
}

bool WavWriter::Open(const std::string& path, int rate, int channels)
{
    // Finishes a file still open before its state is reused; the error is cleared after that,
    // since Close may set one.
    Close();
    error_.clear();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
    {
        error_ = std::strerror(errno);
        return false;
    }
    rate_ = rate;
    channels_ = channels;
    frames_ = 0;
    scratch_.assign(static_cast<std::size_t>(kScratchFrames * channels), 0);
    WriteHeader(file_, rate_, channels_, 16, false, 0);
    if (std::ferror(file_) || std::fflush(file_) != 0)
        Fail();
    return true;
}

// Keeps the first failure's reason; what is already in the file stays a
// readable WAV of that much sound.
void WavWriter::Fail()
{
    if (error_.empty())
        error_ = errno ? std::strerror(errno) : "write failed";
    MatchHeaderToFile();
}

void WavWriter::MatchHeaderToFile()
{
    struct stat info
    {
    };
    // Only a regular file has a size to measure and a start to rewrite; a pipe or device is left
    // as it is.
    if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const std::int64_t block = channels_ * 2;
    const std::int64_t held = std::max<std::int64_t>(info.st_size - kHeaderBytes, 0);
    // Counts whole frames only: a stereo file of 1050 bytes holds 1006 after the header, so 251
    // frames and 1004 bytes are claimed.
    frames_ = std::min(frames_, held / block);
    // Past the stream's buffer, which a full disk keeps from draining;
    // rewriting the header takes no new space, so it still succeeds.
    const Header h =
        MakeHeader(rate_, channels_, 16, false, static_cast<std::uint32_t>(frames_ * block));
    if (info.st_size >= kHeaderBytes)
        (void)!pwrite(fileno(file_), h.data(), h.size(), 0);
}

void WavWriter::Write(const float* interleaved, int frames)
{
    if (!file_ || !ok())
        return;
    while (frames > 0)
    {
        // The scratch buffer has room for 4096 frames, so 10000 go out as 4096, 4096 and 1808.
        const int n = std::min(frames, kScratchFrames);
        const int count = n * channels_;
        for (int i = 0; i < count; ++i)
        {
            float s = std::clamp(interleaved[i], -1.0f, 1.0f);
            scratch_[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(std::lround(s * 32767.0f));
        }
        const std::size_t written = std::fwrite(scratch_.data(), sizeof(std::int16_t),
                                                static_cast<std::size_t>(count), file_);
        // Counted before the check: when the write fell short, Fail lowers the count to what the
        // file holds.
        frames_ += n;
        if (written != static_cast<std::size_t>(count))
        {
            Fail();
            return;
        }
        frames -= n;
        interleaved += count;
    }
}

void WavWriter::Flush()
{
    if (!file_ || !ok())
        return;
    // The data first: the header must never claim samples still in a buffer.
    if (std::fflush(file_) != 0)
    {
        Fail();
        return;
    }
    // Remembered so that the next Write goes on after the samples, not over them.
    const long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader(file_, rate_, channels_, 16, false,
                static_cast<std::uint32_t>(frames_ * channels_ * 2));
    if (std::ferror(file_) || std::fflush(file_) != 0 || std::fseek(file_, end, SEEK_SET) != 0)
        Fail();
}

bool WavWriter::Close()
{
    if (!file_)
        return ok();
    Flush();
    // An earlier error is the one worth reporting, so a failing fclose is noted only when there
    // was none.
    if (std::fclose(file_) != 0 && ok())
        error_ = std::strerror(errno);
    file_ = nullptr;
    return ok();
}

}  // namespace engine
