/*
 * Collects what a launch begins with into a recording's header and opens a new recording with it.
 * The caller passes what it alone knows, and the rest is read from the engine at the moment of the
 * call, so anything changed earlier ends up in the header as changed. The folder is looked up
 * first, then thinned out, then given the new file.
 */
#include "game/replay/RecordingStart.h"

#include "engine/app/Application.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayLibrary.h"
#include "game/replay/RunRecorder.h"
#include "game/services/LanguageChoice.h"

namespace game
{

ReplayHeader HeaderNow(const RecordingStart& start)
{
    const engine::Application& app = engine::Application::Instance();
    ReplayHeader h;
    h.gameVersion = engine::Application::version();
    // A seed of 0 means "not given" and takes the app's own.
    h.seed = start.seed != 0 ? start.seed : app.seed();
    h.window = !app.headless();
    h.startupScene = start.startupScene;
    h.languageGiven = LanguageChoice::GivenOnCommandLine();
    h.screenWidth = engine::Screen::width();
    h.screenHeight = engine::Screen::height();
    h.language = engine::Localization::Language();
    h.adsMode = static_cast<int>(start.ads);
    h.gamesMode = static_cast<int>(start.games);
    h.clockStart = start.clockStart;
    h.clockOffsetSeconds = start.clockOffsetSeconds;
    h.prefs = engine::PlayerPrefs::Rows();
    return h;
}

bool StartRecording(RunRecorder& recorder, const RecordingStart& start)
{
    const engine::Application& app = engine::Application::Instance();
    const std::string folder = ReplayLibrary::Folder(app.dataDir());
    // Without a folder nothing is pruned or opened.
    if (folder.empty())
        return false;
    // Room for this one among the kept.
    ReplayLibrary::Prune(folder, ReplayLibrary::kKeepNewest - 1);
    return recorder.Begin(ReplayLibrary::NewPath(folder), HeaderNow(start));
}

}  // namespace game
