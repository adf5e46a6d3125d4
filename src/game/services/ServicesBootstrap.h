#pragma once
// The start-up check of what the game's services rely on: a writable data
// directory and the art and fonts. It only logs its status; nothing waits
// on it.
#include <string>

#include "engine/core/Component.h"

namespace game
{

class ServicesBootstrap : public engine::Component
{
public:
    enum class Status
    {
        Available,
        DataDirectoryNotWritable,
        AssetsMissing
    };
    static const char* StatusName(Status status);
    static Status Check(const std::string& dataDir);

    void Start() override;
};

}  // namespace game
