#pragma once
// A fresh directory of its own under the system temp folder, removed with
// the object: tests running side by side never share one.
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace testsupport
{

// `text` fit for one file name: every character but a letter, a digit, '-'
// and '_' becomes '-' (a parameterised test's "/" would name a folder in a
// parent that does not exist, "../" one outside the temp folder), cut to a
// length any file system takes.
inline std::string SafeFileName(const std::string& text)
{
    constexpr std::size_t kLongest = 120;
    std::string name = text.substr(0, kLongest);
    for (char& c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain)
            c = '-';
    }
    return name.empty() ? std::string("none") : name;
}

// A fresh directory of its own directly under the system temp folder, its
// name starting "tailhop-" + `prefix` made safe; the caller removes it.
// Empty when none can be made (a test's first use of it then fails).
inline std::string UniqueDir(const std::string& prefix)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tailhop-" + SafeFileName(prefix) + "-XXXXXX"))
            .string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// "Suite-Name" of the running test, fit for a file name.
inline std::string CurrentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return SafeFileName(info ? std::string(info->test_suite_name()) + "-" + info->name() : "");
}

class TempDir
{
public:
    TempDir() : path_(UniqueDir("test")) {}
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
