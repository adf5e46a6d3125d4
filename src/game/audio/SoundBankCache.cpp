/*
 * Saves a sound bank to one binary file and loads it back. Save writes a header, then every slot
 * in the order of VisitSlots, then a checksum, all into a temporary file that is renamed at the
 * end. Load checks size, header, slots and checksum in that order and hands out the bank only when
 * all of them pass. Writer and Reader mirror each other field by field, so a change to one needs
 * the same change in the other and a new kFormat. Values are stored in the machine's own byte
 * order.
 */
#include "game/audio/SoundBankCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/prefs/DataDirectory.h"
#include "game/audio/SoundSynthVersion.h"

namespace game
{
namespace
{

constexpr char kMagic[4] = {'T', 'H', 'S', 'B'};
// The layout of the file below; the synthesiser's version says what is in it.
// 2: samples as 16-bit steps and the step's value (1 held floats).
constexpr std::uint32_t kFormat = 2;
// Magic, format, synth version and sample rate, 20 bytes in the order Save writes them. With the
// checksum, the smallest file Load accepts for reading is 28 bytes.
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 4;
constexpr std::size_t kChecksumBytes = 8;
// Far above the real bank (about 12 MiB): a larger file is not ours.
constexpr std::size_t kMaxFileBytes = 256u << 20;
// Each slot starts with one of these tags, so a single clip can't be read as a list or the other
// way round.
constexpr unsigned char kOne = 1;
constexpr unsigned char kMany = 2;

// A static inside the function is created on first use, so the setting works even when called
// during the start-up of other statics.
std::string& DirectorySetting()
{
    static std::string dir;
    return dir;
}

// A checksum over 8-byte words in four lanes (for speed). Each step is a
// bijection of a lane's value for a given word and of the word for a given
// value, so any changed word changes the result.
class Hasher
{
public:
    // The result depends only on the bytes, not on how they are split between calls. Adding 20 and
    // then 50 bytes keeps 20 pending, completes a block with the next 12, hashes 32 straight from
    // the input and leaves 6 pending.
    void Add(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        total_ += size;
        while (size > 0 && (pendingSize_ > 0 || size < kBlock))
        {
            const std::size_t take = std::min(size, kBlock - pendingSize_);
            std::memcpy(pending_ + pendingSize_, p, take);
            pendingSize_ += take;
            p += take;
            size -= take;
            if (pendingSize_ == kBlock)
            {
                Block(pending_);
                pendingSize_ = 0;
            }
        }
        for (; size >= kBlock; p += kBlock, size -= kBlock) Block(p);
        if (size > 0)
        {
            std::memcpy(pending_, p, size);
            pendingSize_ = size;
        }
    }
    // Nothing is consumed, so more data may be added afterwards. The total length goes into the
    // start value, and the bytes that don't fill a block are mixed in one at a time.
    std::uint64_t Value() const
    {
        std::uint64_t h = 0xcbf29ce484222325ull ^ total_;
        for (std::uint64_t lane : lanes_) h = Mix(h, lane);
        for (std::size_t i = 0; i < pendingSize_; ++i) h = Mix(h, pending_[i]);
        return h;
    }

private:
    static constexpr std::size_t kBlock = 32;
    static std::uint64_t Mix(std::uint64_t h, std::uint64_t word)
    {
        // Multiplying by an odd number modulo 2^64 can be undone, and so can the xor with the
        // value's own right shift. An even multiplier would lose bits and break the bijection.
        h = (h ^ word) * 0x100000001b3ull;
        return h ^ (h >> 29);
    }
    void Block(const unsigned char* p)
    {
        for (int k = 0; k < 4; ++k)
        {
            std::uint64_t word = 0;
            // Copying with memcpy avoids a misaligned read, since the input can start at any
            // address.
            std::memcpy(&word, p + 8 * k, 8);
            lanes_[k] = Mix(lanes_[k], word);
        }
    }

    std::uint64_t lanes_[4] = {1, 2, 3, 4};
    unsigned char pending_[kBlock] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// Writes straight to the file, hashing as it goes; `ok` clears on the first
// failed write.
class Writer
{
public:
    explicit Writer(std::FILE* file) : file_(file) {}

    bool ok = true;

    void Raw(const void* data, std::size_t size)
    {
        hasher_.Add(data, size);
        // After a failure the short circuit skips all further writes, so callers can test `ok`
        // once at the end.
        ok = ok && std::fwrite(data, 1, size, file_) == size;
    }
    template <class T>
    void Put(T value)
    {
        // The type of the argument sets the number of bytes in the file, which is why callers cast
        // to fixed-width types first.
        Raw(&value, sizeof value);
    }
    void String(const std::string& s)
    {
        Put(static_cast<std::uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void Clip(const engine::AudioClip& clip)
    {
        String(clip.name());
        Put(static_cast<std::int32_t>(clip.frequency()));
        Put(static_cast<std::int32_t>(clip.channels()));
        Put(static_cast<std::uint64_t>(clip.pcm().size()));
        Put(clip.unit());
        Raw(clip.pcm().data(), clip.pcm().size() * sizeof(std::int16_t));
    }
    // The checksum of all written so far, itself not hashed.
    void Close()
    {
        const std::uint64_t sum = hasher_.Value();
        ok = ok && std::fwrite(&sum, 1, sizeof sum, file_) == sizeof sum;
    }

private:
    std::FILE* file_;
    Hasher hasher_;
};

// Reads what Writer wrote straight from the file into the clips, hashing as
// it goes; the checksum at the end is compared once all is read. A read past
// the checksum or an unexpected value clears `ok`; later reads give zeros.
class Reader
{
public:
    // The body size excludes the checksum, so `left_` keeps ordinary reads from running into it.
    Reader(std::FILE* file, std::size_t bodySize) : file_(file), left_(bodySize) {}

    bool ok = true;

    bool Raw(void* out, std::size_t size)
    {
        // The size is tested against `left_` before anything is read. The output is zeroed on
        // failure so that Get and the callers never see uninitialised bytes.
        if (!ok || size > left_ || std::fread(out, 1, size, file_) != size)
        {
            ok = false;
            std::memset(out, 0, size);
            return false;
        }
        hasher_.Add(out, size);
        left_ -= size;
        return true;
    }
    template <class T>
    T Get()
    {
        T value{};
        Raw(&value, sizeof value);
        return value;
    }
    std::string String()
    {
        const auto size = Get<std::uint32_t>();
        // The length is checked before the string is allocated, so a damaged one can't ask for
        // more memory than the file has bytes left.
        if (!ok || size > left_)
            return Fail<std::string>();
        std::string s(size, '\0');
        Raw(s.data(), size);
        return s;
    }
    // The stored name must equal the slot being filled. If slots are reordered or renamed in
    // VisitSlots, an old file is refused instead of its clips landing in the wrong places.
    void Expect(unsigned char kind, const std::string& slot)
    {
        if (Get<unsigned char>() != kind || String() != slot)
            ok = false;
    }
    engine::AudioClipPtr Clip()
    {
        std::string name = String();
        const auto frequency = Get<std::int32_t>();
        const auto channels = Get<std::int32_t>();
        const auto count = Get<std::uint64_t>();
        const auto unit = Get<float>();
        // Writing the test as !(unit > 0) also rejects NaN. The count is compared by division
        // because multiplying a damaged 64-bit count could overflow; with 100 bytes left, at most
        // 50 samples are accepted.
        if (!ok || frequency <= 0 || channels <= 0 || !(unit > 0.0f) || !std::isfinite(unit) ||
            count > left_ / sizeof(std::int16_t))
            return Fail<engine::AudioClipPtr>();
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(count));
        Raw(pcm.data(), pcm.size() * sizeof(std::int16_t));
        return std::make_shared<engine::AudioClip>(std::move(name), frequency, channels,
                                                   std::move(pcm), unit);
    }
    // True when everything was read and the stored checksum matches it.
    bool ChecksumMatches()
    {
        std::uint64_t stored = 0;
        // The order matters: `left_` being zero means that the file position is at the checksum.
        // It is read with fread directly, because Raw would refuse it and would also add it to the
        // hash.
        return ok && left_ == 0 && std::fread(&stored, 1, sizeof stored, file_) == sizeof stored &&
               stored == hasher_.Value();
    }

private:
    template <class T>
    T Fail()
    {
        ok = false;
        return T{};
    }

    std::FILE* file_;
    std::size_t left_;
    Hasher hasher_;
};

// Closes the file on every way out.
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A single slot is stored as tag, name, presence byte and clip; a list as tag, name, count and
// then a presence byte and clip for each entry. Empty entries are kept so that later clips hold
// their positions.
void Write(Writer& w, const SoundBank& bank)
{
    SoundBank::VisitSlots(
        bank,
        [&](const std::string& slot, const SoundBank::Clip& clip)
        {
            w.Put(kOne);
            w.String(slot);
            w.Put(static_cast<unsigned char>(clip ? 1 : 0));
            if (clip)
                w.Clip(*clip);
        },
        [&](const std::string& slot, const SoundBank::Clips& clips)
        {
            w.Put(kMany);
            w.String(slot);
            w.Put(static_cast<std::uint32_t>(clips.size()));
            for (const SoundBank::Clip& clip : clips)
            {
                w.Put(static_cast<unsigned char>(clip ? 1 : 0));
                if (clip)
                    w.Clip(*clip);
            }
        });
}

void Read(Reader& r, SoundBank& bank)
{
    SoundBank::VisitSlots(
        bank,
        [&](const std::string& slot, SoundBank::Clip& clip)
        {
            r.Expect(kOne, slot);
            if (r.Get<unsigned char>() != 0)
                clip = r.Clip();
        },
        [&](const std::string& slot, SoundBank::Clips& clips)
        {
            r.Expect(kMany, slot);
            const auto count = r.Get<std::uint32_t>();
            // Testing `ok` on each turn ends the loop soon after the data runs out, even if a
            // damaged count is in the billions.
            for (std::uint32_t i = 0; r.ok && i < count; ++i)
                clips.push_back(r.Get<unsigned char>() != 0 ? r.Clip() : nullptr);
        });
}
}  // namespace

void SoundBankCache::SetDirectory(std::string dir)
{
    DirectorySetting() = std::move(dir);
}

const std::string& SoundBankCache::Directory()
{
    return DirectorySetting();
}

// With the folder "/data" and a rate of 48000 this gives "/data/sounds-48000.bank". An empty
// folder gives an empty path.
std::string SoundBankCache::PathFor(int sampleRate)
{
    if (Directory().empty())
        return {};
    return Directory() + "/sounds-" + std::to_string(sampleRate) + ".bank";
}

std::uint64_t SoundBankCache::SynthVersion()
{
    return TAILHOP_SOUND_SYNTH_VERSION;
}

std::shared_ptr<SoundBank> SoundBankCache::Load(const std::string& path, int sampleRate,
                                                Result& result, std::string& why)
{
    // Damaged is the default, so each early return below that sets no other result reports it.
    result = Result::Damaged;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        // Only a file that doesn't exist counts as Missing. One that exists but can't be opened,
        // for instance for lack of permission, stays Damaged with the system's reason.
        if (errno == ENOENT)
            result = Result::Missing;
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat info
    {
    };
    // The size is taken from the open file and not from the path, so it still belongs to the data
    // being read if another process renames a new bank over it.
    if (fstat(fileno(file.get()), &info) != 0 || info.st_size < 0 ||
        static_cast<std::size_t>(info.st_size) > kMaxFileBytes)
    {
        why = "not a sound bank (size)";
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // This also keeps the unsigned subtraction below from wrapping round to a huge body size.
    if (size < kHeaderBytes + kChecksumBytes)
    {
        why = "truncated";
        return nullptr;
    }
    Reader r(file.get(), size - kChecksumBytes);
    char magic[sizeof kMagic] = {};
    r.Raw(magic, sizeof magic);
    const auto format = r.Get<std::uint32_t>();
    const auto version = r.Get<std::uint64_t>();
    const auto rate = r.Get<std::uint32_t>();
    // The magic is tested before the version, so a foreign file is reported as Damaged and not as
    // OtherVersion.
    if (!r.ok || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
    {
        why = "not a sound bank";
        return nullptr;
    }
    // The body is parsed only after this test, as its layout is known for this format alone. A
    // different sample rate counts as another version too.
    if (format != kFormat || version != SynthVersion() ||
        rate != static_cast<std::uint32_t>(sampleRate))
    {
        result = Result::OtherVersion;
        why = "made by another version of the game";
        return nullptr;
    }
    auto bank = std::make_shared<SoundBank>();
    Read(r, *bank);
    // The bank is filled before its data is verified, so it must not leave this function earlier.
    // Bytes left over after the last slot also fail here, as a checksum mismatch.
    if (!r.ChecksumMatches())
    {
        why = r.ok ? "checksum mismatch" : "truncated or unreadable";
        return nullptr;
    }
    result = Result::Read;
    return bank;
}

bool SoundBankCache::Save(const std::string& path, const SoundBank& bank, int sampleRate,
                          std::string& error)
{
    // A path without a slash, or with its only slash at the start, needs no folder made.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 &&
        !engine::DataDirectory::Create(path.substr(0, slash), error))
        return false;
    // Two games starting at once each write their own file; the last rename wins.
    const std::string temp = path + ".part" + std::to_string(getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
    {
        error = std::strerror(errno);
        return false;
    }
    Writer w(file);
    w.Raw(kMagic, sizeof kMagic);
    w.Put(kFormat);
    w.Put(SynthVersion());
    w.Put(static_cast<std::uint32_t>(sampleRate));
    Write(w, bank);
    w.Close();
    // fclose writes out what is still buffered, so a full disk may show only here. It has to come
    // before the rename, or an incomplete file could replace a good one.
    const bool closed = std::fclose(file) == 0;
    // The rename is tried only when all writes and the close succeeded. It replaces an existing
    // bank in one step, so a reader opens either the old file or the new one.
    if (!w.ok || !closed || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        error = std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace game
