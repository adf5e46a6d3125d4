#include "engine/prefs/PrefsDatabase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/prefs/SqliteMemory.h"

namespace engine
{
namespace
{
constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value)";
// A key holds one row, so saving it again replaces value and type together: a key saved as an int
// can become a string.
constexpr const char* kWrite = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// The index follows the order of alternatives in PrefValue. These names must also match the CHECK
// in kCreateTable and the comparisons in ReadValue, or rows would be refused on write or skipped
// on load.
const char* TypeName(const PrefValue& value)
{
    switch (value.index())
    {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// The view points into memory owned by the statement and dies at its next step, reset or finalize,
// so callers copy what they keep. The text is fetched before its byte count because fetching may
// convert the value. NULL reads as empty.
std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column))
                : std::string_view();
}

// The value of a row as its declared type, or nothing when the stored value
// does not fit that type (a hand-edited or foreign file).
bool ReadValue(sqlite3_stmt* row, std::string_view type, PrefValue& out)
{
    // Asked before the value is fetched: a fetch may convert the column, and its storage class is
    // not defined after that.
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER)
    {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits. 2147483647 still loads, while 2147483648 is refused rather
        // than wrapped to a negative int.
        if (v < INT32_MIN || v > INT32_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    // The value column has no declared type, so a whole number such as 3 may be stored as INTEGER;
    // it still loads as 3.0f.
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    {
        // An infinity (or a double beyond float's range) is refused on
        // write; one written by another hand reads as missing too.
        const double v = sqlite3_column_double(row, 2);
        const float f = static_cast<float>(v);
        if (!std::isfinite(v) || !std::isfinite(f))
            return false;
        out = f;
        return true;
    }
    if (type == "string" && storage == SQLITE_TEXT)
    {
        out = std::string(ColumnText(row, 2));
        return true;
    }
    return false;
}
}  // namespace

PrefsDatabase::~PrefsDatabase()
{
    Close();
}

// A failed read of the file is damage unless it comes from the place the
// file lives in (permissions, locks, the disk, memory): those pass, and the
// file must be left alone. Anything else ("unsupported file format", a
// malformed schema) means the bytes themselves cannot be used.
bool PrefsDatabase::IsDamage(int code)
{
    // Extended codes carry the primary code in their low byte: SQLITE_IOERR_SHORT_READ is 522, and
    // 522 & 0xff is 10, SQLITE_IOERR. One case thus covers a whole family.
    switch (code & 0xff)
    {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return false;
        // SQLITE_OK would land here too, so the question only makes sense for the code of a failed
        // call.
        default:
            return true;
    }
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, std::string& error,
                                              Access access, int busyTimeoutMs)
{
    Close();
    path_ = path;
    readOnly_ = access != Access::ReadWrite;
    // A link where the save should be would make its target the save (or
    // create it): it is refused, and so is a path through a linked folder.
    if (!PrivateFile::PrepareDatabase(path, access == Access::ReadWrite, error))
        return OpenResult::Failed;
    const int accessFlags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                            : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                         : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const int flags = accessFlags | SQLITE_OPEN_NOFOLLOW;
    const std::string name = access == Access::Immutable ? ImmutableUri(path) : path;
    SqliteMemory::Install();
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return OpenResult::Failed;
    }
    // The file may come from anywhere: no schema may run code or write
    // behind our back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    OpenResult result = Configure(error);
    if (result == OpenResult::Ok)
        result = CheckSchema(error);
    if (result == OpenResult::Ok && !readOnly_ &&
        !(Prepare(kWrite, &write_, error) && Prepare(kDelete, &delete_, error) &&
          Prepare(kDeleteAll, &deleteAll_, error)))
        result = Verdict();
    if (result != OpenResult::Ok)
        Close();
    return result;
}

// "file:" + the path with every byte a URI could misread escaped.
std::string PrefsDatabase::ImmutableUri(const std::string& path)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path)
    {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127. A path "/data/my save" becomes "file:/data/my%20save?immutable=1"; a literal
        // percent sign becomes %25.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_')
            uri += c;
        else
            uri += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    return uri + "?immutable=1";
}

PrefsDatabase::OpenResult PrefsDatabase::Verdict() const
{
    // SQLite keeps only the latest error of a connection, so Verdict has to run right after the
    // failed call, before a finalize or Close can replace the code.
    const int code = sqlite3_extended_errcode(db_);
    if (IsDamage(code))
        return OpenResult::Unreadable;
    // A save is a few kilobytes: SQLite running out of memory on one means
    // a damaged schema asked for the impossible.
    struct stat info
    {
    };
    if (code == SQLITE_NOMEM && stat(path_.c_str(), &info) == 0 && info.st_size < kSmallFileBytes)
        return OpenResult::Unreadable;
    // A file and folder we may write that SQLite still calls read-only: the
    // header asks for a newer file format than any we write.
    const std::string folder = path_.substr(0, path_.find_last_of('/') + 1);
    // For "/data/prefs.sqlite" the folder is "/data/". A bare "prefs.sqlite" has no slash: npos +
    // 1 wraps to 0, the folder is empty and "." is tested. The folder counts because SQLite
    // creates its journal files there.
    if (code == SQLITE_READONLY && !readOnly_ && access(path_.c_str(), W_OK) == 0 &&
        access(folder.empty() ? "." : folder.c_str(), W_OK) == 0)
        return OpenResult::Unreadable;
    return OpenResult::Failed;
}

void PrefsDatabase::SetBusyTimeout(int milliseconds)
{
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

PrefsDatabase::OpenResult PrefsDatabase::Configure(std::string& error)
{
    // The first statement is the first read of the file: a file that is not
    // a database fails here.
    sqlite3_stmt* mode = nullptr;
    // Setting WAL may write to the file header, so a read-only connection just asks for the
    // current mode.
    if (!Prepare(readOnly_ ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", &mode, error))
        return Verdict();
    const int rc = sqlite3_step(mode);
    std::string journal = rc == SQLITE_ROW ? std::string(ColumnText(mode, 0)) : std::string();
    if (rc != SQLITE_ROW)
        error = sqlite3_errmsg(db_);
    // Taken before the finalize, while the connection still reports the error of the step.
    const OpenResult modeVerdict = rc == SQLITE_ROW ? OpenResult::Ok : Verdict();
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW)
        return modeVerdict;
    // When WAL cannot be used, SQLite may answer with the mode still in force, such as "delete",
    // instead of an error. Saving works in that mode too, so opening goes on.
    if (journal != "wal" && !readOnly_)  // e.g. a file system without shared memory
        Log::Warning("PlayerPrefs: WAL journal unavailable, using " + journal);
    // This setting belongs to the connection and is not stored in the file, so it is made at every
    // writable open.
    if (!readOnly_ && !Exec("PRAGMA synchronous=NORMAL", error))
        return Verdict();

    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check, error))
        return Verdict();
    // The first row is enough: it is "ok" for a sound file and otherwise describes a problem.
    const int checkRc = sqlite3_step(check);
    const std::string verdict = checkRc == SQLITE_ROW ? std::string(ColumnText(check, 0)) : "";
    if (checkRc != SQLITE_ROW)
        error = sqlite3_errmsg(db_);
    const OpenResult checkVerdict = checkRc == SQLITE_ROW ? OpenResult::Ok : Verdict();
    sqlite3_finalize(check);
    if (checkRc != SQLITE_ROW)
        return checkVerdict;
    if (verdict != "ok")
    {
        error = "integrity check: " + verdict;
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::CheckSchema(std::string& error)
{
    sqlite3_stmt* tables = nullptr;
    if (!Prepare("SELECT type, name FROM sqlite_master", &tables, error))
        return Verdict();
    bool hasPrefs = false;
    bool foreignCode = false;  // a trigger or view could change or hide what we write
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(tables)) == SQLITE_ROW)
    {
        const std::string_view type = ColumnText(tables, 0);
        // sqlite_master also lists indexes, including the automatic one behind the TEXT primary
        // key. Counting tables alone lets zero mean a new, empty file.
        count += type == "table" ? 1 : 0;
        hasPrefs = hasPrefs || (type == "table" && ColumnText(tables, 1) == "prefs");
        foreignCode = foreignCode || type == "trigger" || type == "view";
    }
    const OpenResult tablesVerdict = rc == SQLITE_DONE ? OpenResult::Ok : Verdict();
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE)
    {
        error = sqlite3_errmsg(db_);
        return tablesVerdict;
    }
    if (foreignCode)
    {
        error = "the file holds triggers or views";
        return OpenResult::Unreadable;
    }
    if (count == 0 && readOnly_)
        return OpenResult::Ok;  // nothing saved yet; LoadAll finds no rows
    if (count == 0)
        return Exec(kCreateTable, error) ? OpenResult::Ok : Verdict();
    if (!hasPrefs)
    {
        error = "the file holds other tables and no prefs table";
        return OpenResult::Unreadable;
    }

    // Column names in order and `key` as the only primary key column.
    sqlite3_stmt* info = nullptr;
    // Column 1 of each row is the column name and column 5 its place in the primary key, 0 when it
    // is not part of it. A key made of both key and type would give "key:1 type:2 value:0 " and be
    // refused, as would an added column.
    if (!Prepare("PRAGMA table_info(prefs)", &info, error))
        return Verdict();
    std::string shape;
    while (sqlite3_step(info) == SQLITE_ROW)
        shape += std::string(ColumnText(info, 1)) + ":" +
                 std::to_string(sqlite3_column_int(info, 5)) + " ";
    sqlite3_finalize(info);
    if (shape != "key:1 type:0 value:0 ")
    {
        error = "the prefs table has columns " + shape;
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

void PrefsDatabase::Close()
{
    // Statements go before their connection. Finalizing null does nothing and the pointers are
    // cleared, so Close may run repeatedly or after a half-finished Open.
    for (sqlite3_stmt** statement : {&write_, &delete_, &deleteAll_})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Rows are merged into the map, which is not cleared first. If a step fails midway, the rows read
// so far stay in it and the result is false.
bool PrefsDatabase::LoadAll(PrefsMap& into, std::string& error)
{
    sqlite3_stmt* rows = nullptr;
    // A read-only open accepts an empty file without creating the table, and preparing the select
    // would then fail; no table counts as no rows.
    if (readOnly_ && !HasPrefsTable())
        return true;
    if (!Prepare(kSelectAll, &rows, error))
        return false;
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW)
    {
        const std::string_view key = ColumnText(rows, 0);
        PrefValue value;
        if (ReadValue(rows, ColumnText(rows, 1), value))
            into.insert_or_assign(std::string(key), std::move(value));
        else
            Log::Warning("PlayerPrefs: ignoring key \"" + std::string(key) +
                         "\": its value does not match its type");
    }
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(db_);
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::HasPrefsTable()
{
    sqlite3_stmt* find = nullptr;
    std::string ignored;
    if (!Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &find,
                 ignored))
        return false;
    const bool found = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_finalize(find);
    return found;
}

bool PrefsDatabase::LastFailureIsDamage() const
{
    return db_ && IsDamage(sqlite3_errcode(db_));
}

bool PrefsDatabase::Write(std::string_view key, const PrefValue& value, std::string& error)
{
    if (!write_)
    {
        error = "no database";
        return false;
    }
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. That holds because Step
    // runs the statement and clears the bindings before this method returns.
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(write_, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(write_, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(write_, 3, *f);
    else
    {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(write_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Step(write_, error);
}

bool PrefsDatabase::Delete(std::string_view key, std::string& error)
{
    if (!delete_)
    {
        error = "no database";
        return false;
    }
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
    return Step(delete_, error);
}

bool PrefsDatabase::DeleteAll(std::string& error)
{
    if (!deleteAll_)
    {
        error = "no database";
        return false;
    }
    return Step(deleteAll_, error);
}

void PrefsDatabase::Checkpoint()
{
    // Passive mode copies what it can without waiting for other readers or writers. What remains
    // stays committed in the WAL, so the result is not needed.
    if (db_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool PrefsDatabase::Exec(const char* sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message is allocated by SQLite, so it is copied and then released with sqlite3_free,
    // which accepts null.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** statement, std::string& error)
{
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db_);
    *statement = nullptr;
    return false;
}

bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string& error)
{
    const int rc = sqlite3_step(statement);
    // The error text is copied before the reset. The reset ends the statement's hold on the file
    // and makes it runnable again, but keeps its bindings; those are cleared separately so no
    // pointer to the caller's bytes stays behind.
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

}  // namespace engine
