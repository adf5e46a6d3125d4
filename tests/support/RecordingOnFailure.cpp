// Linked into every test executable: a test that fails while the real game
// runs keeps that run's recording, up to the failing frame, as
// test-recordings/<Suite-Test>.thr in the working directory (the build
// folder under ctest; TAILHOP_TEST_RECORDINGS moves it), so the failure can
// be watched again: tailhop --replay FILE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/replay/ReplayFile.h"
#include "game/replay/RunRecorder.h"
#include "support/TempDir.h"

namespace
{

class KeepRecordingOnFailure : public ::testing::EmptyTestEventListener
{
    // The name is taken here: inside OnTestPartResult gtest holds the lock
    // that asking it for the running test would take again.
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        kept_ = false;
        name_ = testsupport::SafeFileName(std::string(info.test_suite_name()) + "-" + info.name());
    }

    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        game::RunRecorder* recorder = game::RunRecorder::Active();
        if (!result.failed() || kept_ || !recorder || !recorder->recording())
            return;
        kept_ = true;
        const char* dir = std::getenv("TAILHOP_TEST_RECORDINGS");
        const std::filesystem::path folder = dir && *dir ? dir : "test-recordings";
        const std::filesystem::path copy = folder / (name_ + game::ReplayFile::kExtension);
        recorder->Flush();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::filesystem::copy_file(recorder->path(), copy,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec)
            std::cout << "[ recorded ] the run so far: tailhop --replay "
                      << std::filesystem::absolute(copy).string() << "\n";
    }

    bool kept_ = false;
    std::string name_;
};

const bool kInstalled =
    (::testing::UnitTest::GetInstance()->listeners().Append(new KeepRecordingOnFailure), true);

}  // namespace
