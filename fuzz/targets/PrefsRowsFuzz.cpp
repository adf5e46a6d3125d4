// Every key type: rows of any declared type and any stored value, written
// into a prefs table by a foreign hand; the reader must load exactly the
// rows whose value fits their type, and the typed reads must agree.
#include <sqlite3.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDatabase.h"

namespace fuzz
{
namespace
{
using engine::PrefValue;

// Decodes the input into at most 64 rows, writes them to a new database through plain SQLite, and
// compares what the engine reads back with a model kept in memory. Bytes feeds NextRow, Insert
// stores each row, and Expected decides which value, if any, should survive. The same file is then
// read twice, first through PrefsDatabase and then through PlayerPrefs, and each connection is
// closed before the next one opens.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // Gives 0 once the input is used up, so a row cut short still decodes to something definite.
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Text(std::size_t length)
    {
        // Cuts the length to what is left: with 10 bytes, at_ = 7 and length 5, it takes 3. The
        // inner min keeps the unsigned subtraction from wrapping.
        length = std::min(length, size_ - std::min(at_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return out;
    }
    // Copies bytes in the machine's own order, so T must be trivially copyable. If fewer than
    // sizeof(T) remain, the rest of the value stays zero.
    template <typename T>
    T Raw()
    {
        T value{};
        const std::string bytes = Text(sizeof(T));
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// storage says which value field counts: integer, real, or text, which holds blobs as well. For
// SQLITE_NULL none does.
struct Row
{
    std::string key;
    std::string type;
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

Row NextRow(Bytes& in)
{
    // The last three are near misses that Expected refuses; its comparison is case-sensitive.
    static const char* const kTypes[] = {"int", "float", "string", "bool", "INT", ""};
    Row row;
    row.key = in.Text(in.Byte() % 24);
    const std::uint8_t type = in.Byte();
    // 240 is a multiple of 6, so the listed types come up equally often. Bytes from 240 up take 0
    // to 7 raw bytes as the type: 245 asks for 5.
    row.type = type < 240 ? kTypes[type % 6] : in.Text(type % 8);
    switch (in.Byte() % 5)
    {
        case 0:
            row.storage = SQLITE_INTEGER;
            // The four-byte form always fits an int; the eight-byte form can also reach values
            // outside that range.
            row.integer = in.Byte() % 2 ? in.Raw<std::int64_t>() : in.Raw<std::int32_t>();
            break;
        case 1:
            row.storage = SQLITE_FLOAT;
            row.real = in.Raw<double>();
            if (std::isnan(row.real))  // SQLite stores a NaN as NULL
                row.storage = SQLITE_NULL;
            break;
        case 2:
            row.storage = SQLITE_TEXT;
            row.text = in.Text(in.Byte() % 32);
            break;
        case 3:
            row.storage = SQLITE_BLOB;
            row.text = in.Text(in.Byte() % 32);
            break;
        // Leaves storage at SQLITE_NULL, which fits no type.
        default:
            break;
    }
    return row;
}

// What the reader must make of a row: its value, or nothing.
bool Expected(const Row& row, PrefValue& out)
{
    // The range test comes before the cast, so 3000000000 is refused rather than truncated.
    if (row.type == "int" && row.storage == SQLITE_INTEGER && row.integer >= INT32_MIN &&
        row.integer <= INT32_MAX)
    {
        out = static_cast<int>(row.integer);
        return true;
    }
    // The value column has no declared type, so SQLite keeps an integer as an integer; a float row
    // may therefore hold either storage class.
    if (row.type == "float" && (row.storage == SQLITE_FLOAT || row.storage == SQLITE_INTEGER))
    {
        const double v = row.storage == SQLITE_FLOAT ? row.real : static_cast<double>(row.integer);
        const float f = static_cast<float>(v);
        // Both widths are tested because 1e300 is finite as a double but not as a float.
        if (!std::isfinite(v) || !std::isfinite(f))
            return false;
        out = f;
        return true;
    }
    if (row.type == "string" && row.storage == SQLITE_TEXT)
    {
        out = row.text;
        return true;
    }
    return false;
}

// Lengths are passed explicitly, so zero bytes inside a key or text are kept, and SQLITE_TRANSIENT
// makes SQLite take its own copy. Exactly one of the branches binds the third parameter, so no
// value carries over from the previous row.
void Insert(sqlite3* db, sqlite3_stmt* insert, const Row& row)
{
    sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, row.type.data(), static_cast<int>(row.type.size()),
                      SQLITE_TRANSIENT);
    if (row.storage == SQLITE_INTEGER)
        sqlite3_bind_int64(insert, 3, row.integer);
    else if (row.storage == SQLITE_FLOAT)
        sqlite3_bind_double(insert, 3, row.real);
    else if (row.storage == SQLITE_TEXT)
        sqlite3_bind_text(insert, 3, row.text.data(), static_cast<int>(row.text.size()),
                          SQLITE_TRANSIENT);
    else if (row.storage == SQLITE_BLOB)
        sqlite3_bind_blob(insert, 3, row.text.data(), static_cast<int>(row.text.size()),
                          SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(insert, 3);
    FUZZ_CHECK(sqlite3_step(insert) == SQLITE_DONE);
    // A stepped statement must be reset before its parameters can be bound again.
    sqlite3_reset(insert);
    (void)db;
}

// A null value means the key must be absent. Otherwise only the getter of the stored type may
// return it and the other two must give their defaults: an int row read as a string gives "none".
void CheckTypedReads(const std::string& key, const PrefValue* value)
{
    using engine::PlayerPrefs;
    const int* i = value ? std::get_if<int>(value) : nullptr;
    const float* f = value ? std::get_if<float>(value) : nullptr;
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    FUZZ_CHECK(PlayerPrefs::HasKey(key) == (value != nullptr));
    FUZZ_CHECK(PlayerPrefs::GetInt(key, -7) == (i ? *i : -7));
    const float readFloat = PlayerPrefs::GetFloat(key, -7.5f);
    FUZZ_CHECK(std::isfinite(readFloat));
    FUZZ_CHECK(readFloat == (f ? *f : -7.5f));
    FUZZ_CHECK(PlayerPrefs::GetString(key, "none") == (s ? *s : std::string("none")));
}
}  // namespace

int PrefsRowsOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Log::SetEcho(false);
    const std::string dir = ScratchDirectory();
    const std::string path = dir + "/" + engine::PlayerPrefs::kFileName;
    // The scratch path is the same for each input in a process. An old table would make CREATE
    // TABLE fail, and a leftover journal doesn't belong to the new file.
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());

    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(path.c_str(), &db) == SQLITE_OK);
    FUZZ_CHECK(sqlite3_exec(db,
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)",
                            nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1,
                                  &insert, nullptr) == SQLITE_OK);
    std::map<std::string, Row> rows;
    Bytes in(data, size);
    // The input may run out in the middle of a row; that row is still completed, with zeros and
    // shorter texts, and inserted.
    for (int n = 0; n < 64 && !in.empty(); ++n)
    {
        Row row = NextRow(in);
        Insert(db, insert, row);
        // A repeated key overwrites the earlier row, just as INSERT OR REPLACE does in the table.
        rows[row.key] = row;
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    engine::PrefsDatabase reader;
    std::string error;
    FUZZ_CHECK(reader.Open(path, error) == engine::PrefsDatabase::OpenResult::Ok);
    engine::PrefsMap loaded;
    FUZZ_CHECK(reader.LoadAll(loaded, error));
    reader.Close();

    FUZZ_CHECK(engine::PlayerPrefs::Open(dir));
    std::size_t kept = 0;
    for (const auto& [key, row] : rows)
    {
        PrefValue expected;
        const bool fits = Expected(row, expected);
        const auto found = loaded.find(key);
        // Checks both directions: a fitting row must be loaded, and an unfitting one must not be.
        FUZZ_CHECK(fits == (found != loaded.end()));
        if (fits)
        {
            ++kept;
            FUZZ_CHECK(found->second == expected);
        }
        CheckTypedReads(key, fits ? &expected : nullptr);
    }
    // Catches loaded keys that were never written, which the loop over rows can't see.
    FUZZ_CHECK(loaded.size() == kept);
    engine::PlayerPrefs::Close();
    engine::Log::ClearHistory();
    return 0;
}

}  // namespace fuzz
