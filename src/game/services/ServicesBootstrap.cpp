/*
 * Probes the data directory with a throwaway file, then asks the asset directory for its own
 * check, and logs the outcome as an error unless both pass.
 */
#include "game/services/ServicesBootstrap.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/AssetDirectory.h"
#include "engine/core/Log.h"

namespace game
{

const char* ServicesBootstrap::StatusName(Status status)
{
    switch (status)
    {
        case Status::Available:
            return "Available";
        case Status::DataDirectoryNotWritable:
            return "DataDirectoryNotWritable";
        case Status::AssetsMissing:
            return "AssetsMissing";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "Unknown";
}

ServicesBootstrap::Status ServicesBootstrap::Check(const std::string& dataDir)
{
    const std::string probe = dataDir + "/.write-check";
    // An empty path is turned down here; otherwise the probe would become /.write-check in the
    // file system's root.
    std::FILE* file = dataDir.empty() ? nullptr : std::fopen(probe.c_str(), "wb");
    const bool written = file && std::fputc('1', file) != EOF;
    if (file)
    {
        std::fclose(file);
        std::remove(probe.c_str());
    }
    // The directory is judged first, so when both checks would fail only DataDirectoryNotWritable
    // is reported.
    if (!written)
        return Status::DataDirectoryNotWritable;
    std::string error;
    if (!engine::AssetDirectory::Check(error))
        return Status::AssetsMissing;
    return Status::Available;
}

void ServicesBootstrap::Start()
{
    const Status status = Check(engine::Application::Instance().dataDir());
    if (status == Status::Available)
        engine::Log::Debug("Services: dependency status Available");
    else
        engine::Log::Error(std::string("Services: dependency status ") + StatusName(status));
}

}  // namespace game
