#pragma once
// Streams interleaved float frames into a 16-bit PCM WAV file. The header
// is rewritten at every Flush, so a process killed mid-run still leaves a
// readable file holding everything up to the last flush. Every write is
// checked: after the first one that fails (a full disk) nothing more is
// written, the header is made to claim only the samples the file holds,
// and ok() is false with the reason in error().
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine
{

class WavWriter
{
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int rate, int channels);
    bool isOpen() const { return file_ != nullptr; }
    // Samples are clamped to [-1, 1] and rounded to 16 bits.
    void Write(const float* interleaved, int frames);
    // Writes the header for the data so far and flushes the stream.
    void Flush();
    // False when some write failed (now or before).
    bool Close();
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::int64_t framesWritten() const { return frames_; }

    using Header = std::array<unsigned char, 44>;
    static Header MakeHeader(int rate, int channels, int bits, bool isFloat,
                             std::uint32_t dataBytes);
    static void WriteHeader(std::FILE* file, int rate, int channels, int bits, bool isFloat,
                            std::uint32_t dataBytes);

private:
    std::FILE* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> scratch_;
    std::string error_;

    void Fail();
    void MatchHeaderToFile();
};

}  // namespace engine
