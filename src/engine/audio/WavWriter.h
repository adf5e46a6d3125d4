#pragma once
// Streams interleaved float frames into a 16-bit PCM WAV file. The header
// is rewritten at every Flush, so a process killed mid-run still leaves a
// readable file holding everything up to the last flush.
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
    void Close();

    std::int64_t framesWritten() const { return frames_; }

    static void WriteHeader(std::FILE* file, int rate, int channels, int bits, bool isFloat,
                            std::uint32_t dataBytes);

private:
    std::FILE* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> scratch_;
};

}  // namespace engine
