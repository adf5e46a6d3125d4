/*
 * Loads a whole WAV file into memory and turns it into a clip, and saves a clip through WavWriter.
 * Read walks the chunks after the 12-byte RIFF header: a "fmt " chunk fills in the sample layout,
 * and the first "data" chunk decides the outcome, so the format has to come before it. Failures
 * while reading go through Fail, which logs the reason and gives the null that Read returns.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace engine
{
namespace
{
std::uint32_t Get32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::vector<unsigned char> ReadAll(const std::string& path)
{
    // A file that cannot be opened gives empty bytes, which Read then reports as not being a
    // RIFF/WAVE file.
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    std::vector<unsigned char> bytes;
    if (!f)
        return bytes;
    unsigned char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    return bytes;
}

AudioClipPtr Fail(const std::string& path, const char* why)
{
    Log::Warning("Audio: cannot read WAV " + path + ": " + why);
    return nullptr;
}
}  // namespace

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string* error)
{
    WavWriter writer;
    if (writer.Open(path, clip.frequency(), clip.channels()))
    {
        const std::vector<float> samples = clip.ToFloats();
        writer.Write(samples.data(), clip.samplesCount());
    }
    // Close also tells of a failed Open: no file is held then, but the error is still set.
    if (writer.Close())
        return true;
    if (error)
        *error = writer.error();
    return false;
}

AudioClipPtr WavFile::Read(const std::string& path)
{
    std::vector<unsigned char> b = ReadAll(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(path, "not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size())
    {
        const std::uint32_t size = Get32(&b[pos + 4]);
        const std::size_t body = pos + 8;
        // A chunk may claim more bytes than the file holds, as when a recording was cut off; only
        // those present are read.
        const std::size_t avail = std::min<std::size_t>(size, b.size() - body);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && avail >= 16)
        {
            format = Get16(&b[body]);
            channels = Get16(&b[body + 2]);
            rate = static_cast<int>(Get32(&b[body + 4]));
            bits = Get16(&b[body + 14]);
        }
        else if (std::memcmp(&b[pos], "data", 4) == 0)
        {
            if (channels <= 0 || rate <= 0)
                return Fail(path, "data before format");
            const std::size_t bytes = format == 1 && bits == 16 ? 2 : 4;
            // Drops a partial sample or frame at the end: 11 bytes of 16-bit stereo make 5
            // samples, rounded down to 4, which is 2 frames.
            const std::size_t count = avail / bytes / channels * channels;
            if (format == 1 && bits == 16)
            {
                // Kept as they are: a 16-bit file's steps are 1 / 32768.
                std::vector<std::int16_t> pcm(count);
                for (std::size_t i = 0; i < count; ++i)
                    pcm[i] = static_cast<std::int16_t>(Get16(&b[body + 2 * i]));
                return std::make_shared<AudioClip>(path, rate, channels, std::move(pcm),
                                                   1.0f / 32768.0f);
            }
            if (format == 3 && bits == 32)
            {
                std::vector<float> samples(count);
                std::memcpy(samples.data(), &b[body], count * 4);
                return std::make_shared<AudioClip>(path, rate, channels, samples);
            }
            return Fail(path, "unsupported sample format");
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte: a 5-byte body
        // is passed over as 6.
        pos = body + size + (size & 1);
    }
    return Fail(path, "no data chunk");
}

}  // namespace engine
