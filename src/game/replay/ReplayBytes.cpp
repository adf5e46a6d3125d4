/*
 * Turns numbers, text and raw floats into bytes and back, the same way on each platform because
 * multi-byte values are built by shifts and not copied from memory. The writer appends to a vector
 * it does not own. The reader checks the bytes left before it moves, and its first failure sticks,
 * so a caller may read several fields and test failed() once.
 */
#include "game/replay/ReplayBytes.h"

#include <array>
#include <cstring>

namespace game
{

namespace
{
// Bit-by-bit division by the reflected CRC-32 polynomial, done once for each byte value.
std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Puts the sign in the lowest bit so small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t Zigzag(std::int64_t v)
{
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

// For 3: 3 >> 1 is 1, and 1 ^ -1 gives -2.
std::int64_t Unzigzag(std::uint64_t v)
{
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1u);
}
}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Starting from all ones makes leading zero bytes count; an empty range gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ReplayWriter::Varint(std::uint64_t v)
{
    // Lowest seven bits go first, the high bit saying more follow: 300 becomes 0xAC 0x02.
    while (v >= 0x80)
    {
        out_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
}

void ReplayWriter::Signed(std::int64_t v)
{
    Varint(Zigzag(v));
}

void ReplayWriter::U32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ReplayWriter::Float(float v)
{
    // The bit pattern is copied, so negative zero survives too.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void ReplayWriter::Double(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ReplayWriter::Text(std::string_view text)
{
    Varint(text.size());
    out_.insert(out_.end(), text.begin(), text.end());
}

bool ReplayReader::Take(std::size_t n)
{
    // pos_ never passes size_, so the subtraction cannot wrap, while pos_ + n could.
    if (failed_ || n > size_ - pos_)
    {
        failed_ = true;
        return false;
    }
    return true;
}

std::uint8_t ReplayReader::Byte()
{
    if (!Take(1))
        return 0;
    return data_[pos_++];
}

std::uint64_t ReplayReader::Varint()
{
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7)
    {
        const std::uint8_t b = Byte();
        if (failed_)
            return 0;
        // The tenth byte may only carry the top bit.
        if (shift == 63 && b > 1)
            break;
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
    }
    // Reached when the tenth byte holds more than 64 bits allow.
    failed_ = true;
    return 0;
}

std::int64_t ReplayReader::Signed()
{
    return Unzigzag(Varint());
}

std::uint32_t ReplayReader::U32()
{
    if (!Take(4))
        return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_++]) << (8 * i);
    return v;
}

float ReplayReader::Float()
{
    const std::uint32_t bits = U32();
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double ReplayReader::Double()
{
    if (!Take(8))
        return 0.0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data_[pos_++]) << (8 * i);
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ReplayReader::Text(std::size_t maxLength)
{
    // The length is checked against both limits before the string is allocated.
    const std::uint64_t n = Varint();
    if (failed_ || n > maxLength || !Take(static_cast<std::size_t>(n)))
    {
        failed_ = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return text;
}

}  // namespace game
