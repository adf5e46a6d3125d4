#pragma once
// The byte forms a recorded run is written in: unsigned LEB128 varints,
// zigzag for signed numbers, little-endian raw floats and a CRC-32 over each
// chunk. The writer appends to a buffer reserved once, so a steady frame
// that records its input allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

class ReplayWriter
{
public:
    explicit ReplayWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Byte(std::uint8_t b) { out_.push_back(b); }
    void Varint(std::uint64_t v);
    void Signed(std::int64_t v);
    void Float(float v);
    void Double(double v);
    void Text(std::string_view text);
    void U32(std::uint32_t v);

private:
    std::vector<std::uint8_t>& out_;
};

// Reads a byte range; any read past its end or a malformed varint sets
// failed() and gives zeroes from then on.
class ReplayReader
{
public:
    ReplayReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte();
    std::uint64_t Varint();
    std::int64_t Signed();
    float Float();
    double Double();
    std::string Text(std::size_t maxLength);
    std::uint32_t U32();
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ >= size_; }
    std::size_t position() const { return pos_; }
    std::size_t left() const { return size_ - pos_; }

private:
    bool Take(std::size_t n);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace game
