// tailhop: the game's executable. Parses the flags, then plays in a window,
// runs headless, or runs one of the tools.
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameCommandLine.h"
#include "game/audio/ExportSounds.h"
#include "game/scene/GameScene.h"

namespace
{
int PlayGame(const engine::AppConfig& config)
{
    engine::Application& app = engine::Application::Instance();
    if (int code = app.Init(config); code != 0)
        return code;
    game::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    app.Run();
    app.Shutdown();
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    engine::CommandLine flags = game::GameCommandLine();
    if (!flags.Parse(argc, argv))
    {
        std::fprintf(stderr, "tailhop: %s (see --help)\n", flags.error().c_str());
        return 2;
    }
    if (flags.Has("help"))
    {
        std::fputs(flags.Usage("tailhop").c_str(), stdout);
        return 0;
    }
    if (flags.Has("export-sounds"))
        return game::ExportSounds(flags.GetString("export-sounds"));
    return PlayGame(game::ToAppConfig(flags));
}
